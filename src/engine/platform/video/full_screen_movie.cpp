/*
 * Builds a throwaway object that outlives scene changes and carries the canvas, the raycaster and
 * the video player, with two stretched graphics as its children. The handlers for the end and for
 * an error both destroy that object, so the caller has nothing to keep or release.
 */
#include "engine/platform/video/full_screen_movie.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/image.h"
#include "engine/platform/video/video_display.h"

namespace veltrane::inline Engine {
namespace {

template <class Shown>
Shown& AddFilling(GameObject& screen, const char* name) {
    auto& graphic = GameObject::Create(name, &screen).AddComponent<Shown>();
    graphic.GetRectTransform().Stretch();
    return graphic;
}

}  // namespace

void PlayFullScreenMovie(std::string_view path) {
    GameObject& screen = GameObject::Create("FullScreenMovie");
    screen.KeepAcrossScenes();
    screen.AddComponent<Canvas>().SetSortingOrder(INT16_MAX);
    screen.AddComponent<GraphicRaycaster>();
    AddFilling<Image>(screen, "black").SetColor(Color::Black());

    auto& player = screen.AddComponent<VideoPlayer>();
    auto& display = AddFilling<VideoDisplay>(screen, "picture");
    display.player = player;
    display.SetScaleMode(VideoScaleMode::ScaleToFit);

    // The player raises this at the end even when it does not loop, so it serves as the end of the
    // movie.
    player.loopPointReached.Add([](VideoPlayer& finished) { finished.GetGameObject().Destroy(); });
    player.errorReceived.Add([](VideoPlayer& failed, const std::string& reason) {
        Logger::Warning(reason);
        failed.GetGameObject().Destroy();
    });
    player.OpenMedia(path, true);
}

}  // namespace veltrane::inline Engine
