// What the engine's scene layer keeps for the process, put back before each case.
#include "base/maths.h"
#include "engine/scene/application.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "support/process_state.h"

namespace veltrane::test {
namespace {

const bool application =
    KeepAsAtStart(Application::platform, Application::identifier, Application::version,
                  Application::persistentDataPath, Application::streamingAssetsPath, Application::arguments,
                  Application::targetFrameRate, Application::urlOpener) &&
    BeforeEachCase(&Application::ForgetExitCode);

const bool input = BeforeEachCase(&Input::Restart);

const bool screen = BeforeEachCase([start = std::optional<std::pair<Vector2, Rect>>()]() mutable {
    if (!start) start.emplace(Screen::GetSize(), Screen::GetSafeArea());
    const auto [size, safe] = *start;
    Screen::Resize(RoundToInt(size.x), RoundToInt(size.y),
                   {RoundToInt(safe.x), RoundToInt(size.x - safe.Max().x), RoundToInt(size.y - safe.Max().y),
                    RoundToInt(safe.y)});
});

}  // namespace
}  // namespace veltrane::test
