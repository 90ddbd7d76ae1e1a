#include "engine/platform/audio_device.h"

#include <SDL.h>
#include <dlfcn.h>

#include "engine/content/media/media_decoder.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/logger.h"
#include "engine/world/audio/audio_mixer.h"

namespace veltrane::inline Engine {
namespace {

void FillBuffer(void*, Uint8* buffer, int size) {
    AudioMixer::Mix({reinterpret_cast<float*>(buffer), size / sizeof(float)});
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// While SDL looks for a device, the ALSA library prints its own errors to standard error. Where there is
// no sound card that is several lines of noise, and the log below already says that there is no sound.
void QuietenAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NODELETE);
    if (!alsa) return;
    using SetHandler = int (*)(decltype(&IgnoreAlsaError));
    if (const auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&IgnoreAlsaError);
    dlclose(alsa);
}

void OpenDevice() {
    QuietenAlsa();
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
