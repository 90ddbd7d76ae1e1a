/*
 * Checks the profiler's timing tree, its text dump and the console tab that shows it, on a clock
 * that the tests move by hand. Spend() wraps a clock step in a section, and Dump() first moves on
 * one second, because an interval that is still running gives no text. Sections pushed inside
 * another one become its branches.
 */
#include "devtools/profiler.h"

#include "base/text.h"
#include "console_scene.h"
#include "engine/canvas/widgets/slider.h"
#include "support/process_state.h"
#include "ui/toggles/active_toggle_group.h"

namespace veltrane::test {
namespace {

using namespace testing;

// The profiler is one shared instance, so without this restart the sections and maxima of one case
// would show up in the next.
const bool kept = BeforeEachCase([] { Game::Profiler::ins().Restart(); });

struct Profiling : ConsoleScene {
    void Spend(const char* section, double milliseconds, int times = 1) {
        for (int time = 0; time < times; ++time) {
            profiler.Push(section);
            AdvanceClock(milliseconds / 1000);
            profiler.Pop();
        }
    }
    std::string Dump() {
        AdvanceClock(1);
        return profiler.Dump().value();
    }

    Game::Profiler& profiler = Game::Profiler::ins();
};

TEST_F(Profiling, DumpsEachIntervalAsATreeAndKeepsMaximaFromTheSecondOn) {
    Load();
    console.ShowLog();
    Element("tabs").GetComponent<ActiveToggleGroup>()->SetSelected(OutPutPanel::PROFILER);
    Spend("a", 500);
    EXPECT_EQ(profiler.Dump(), std::nullopt);
    EXPECT_EQ(Dump(), "[a] cnt:1, time:500, maxc:0, maxt:0\n");

    profiler.Push("b");
    // Pushed inside b, this a is counted apart from the 60 calls at the root, which add up to 60 *
    // 0.2 = 12 ms; 1.26 is shown as 1.3.
    Spend("a", 1.26);
    profiler.Pop();
    Spend("a", 0.2, 60);
    EXPECT_EQ(Dump(),
              "[a] cnt:60, time:12, maxc:60, maxt:12\n"
              "[b] cnt:1, time:1.3, maxc:1, maxt:1.3\n"
              ". [a] cnt:1, time:1.3, maxc:1, maxt:1.3\n");

    Slider& level = *Element("profilerLevel").GetComponent<Slider>();
    level.SetValue(1);
    Spend("a", 1);
    EXPECT_EQ(Dump(), "[a] cnt:1, time:1, maxc:60, maxt:12\n[b] cnt:0, time:0, maxc:1, maxt:1.3\n");
    level.SetValue(0);
    EXPECT_EQ(Dump(), "");
}

TEST_F(Profiling, MeasuresOnlyWhileItsTabShows) {
    Spend("no console", 1);
    Open();
    Spend("other tab", 1);
    Select("profilerTab");
    Spend("seen", 1);
    Click(Element("btnHide"));
    Spend("hidden", 1);
    profiler.Pop();
    Click(Element("btnShow"));
    RunFor(1.1);
    EXPECT_THAT(TextsOf("profilerPanel"), ElementsAre(MatchesRegex("\\[seen\\][^\n]*\n")));

    Click(Element("btnResetProfiler"));
    RunFor(1.1);
    EXPECT_THAT(TextsOf("profilerPanel"), ElementsAre(""));
}

TEST_F(Profiling, AnHourOfForgottenPopsStaysSmallAndOnePopTooManyEmptiesTheTree) {
    Open("profilerTab");
    constexpr int frames = 60 * 60 * 60;
    for (int frame = 0; frame < frames; ++frame) profiler.Push("leak");
    // The hour makes 60 * 60 * 60 = 216000 pushes. With the level limit raised that far, a dump
    // below 200 lines shows that the tree itself stays small, not just its printed part.
    profiler.maxLevel = frames;
    EXPECT_THAT(Split(Dump(), '\n'), SizeIs(Lt(200)));
    for (int frame = 0; frame < frames; ++frame) profiler.Pop();
    EXPECT_THAT(Dump(), StartsWith("[leak] cnt:1,"));
    profiler.Pop();
    EXPECT_EQ(Dump(), "");
}

}  // namespace
}  // namespace veltrane::test
