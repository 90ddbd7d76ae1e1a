#include "engine/platform/audio_device.h"

#include <SDL.h>

#include "engine/content/media/media_decoder.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/logger.h"
#include "engine/world/audio/audio_mixer.h"

namespace veltrane::inline Engine {
namespace {

void FillBuffer(void*, Uint8* buffer, int size) {
    AudioMixer::Mix({reinterpret_cast<float*>(buffer), size / sizeof(float)});
}

void OpenDevice() {
    const SDL_AudioSpec format{.freq = audioSampleRate,
                               .format = AUDIO_F32SYS,
                               .channels = audioChannels,
                               .samples = 1024,
                               .callback = FillBuffer};
    const SDL_AudioDeviceID device =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0) : 0;
    if (!device) return Logger::Info(std::string("no sound: ") + SDL_GetError());

    SDL_PauseAudioDevice(device, 0);
    FrameLoop::Add(Stage::Shutdown, [device] { SDL_CloseAudioDevice(device); });
}

}  // namespace

void EnableAudioDevice() { AudioMixer::openDevice = OpenDevice; }

}  // namespace veltrane::inline Engine
