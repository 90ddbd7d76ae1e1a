#include <thread>

#include "base/text.h"
#include "console_scene.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/scroll_rect.h"
#include "support/log_watch.h"
#include "support/process_state.h"

namespace veltrane::test {
namespace {

using namespace testing;
using Console = ConsoleScene;

const bool kept = BeforeEachCase([] { OutPutPanel::ins().Restart(); });

TEST_F(Console, RecordsWhileHiddenAndShowsEachTabOnItsOwn) {
    Logger::Info("too early");
    Load();
    console.PreLoadUIRes();
    Logger::Info("plain");
    Logger::Write({LogKind::Error, "broken"});
    RunFor(0.2);
    EXPECT_THAT(TakeProblems(), SizeIs(1));
    EXPECT_THAT(console.getLog(), AllOf(HasSubstr("plain"), Not(HasSubstr("too early"))));
    EXPECT_FALSE(IsShown("frame") || IsShown("btnShow") || IsShown("pswpanel"));
    EXPECT_THAT(TextsOf("logPanel"), ElementsAre(""));

    console.ShowLog();
    RunFrames();
    EXPECT_THAT(TextsOf("logPanel"), ElementsAre(AllOf(HasSubstr("plain"), HasSubstr("broken"))));
    Click(Element("btnDumpMem"));
    Select("errorTab");
    EXPECT_TRUE(IsShown("errlogPanel") && !IsShown("logPanel"));
    EXPECT_THAT(TextsOf("errlogPanel"), ElementsAre(AllOf(Not(HasSubstr("plain")), HasSubstr("broken"))));
    Select("logTab");
    EXPECT_THAT(TextsOf("logPanel"), ElementsAre(HasSubstr("TODO: 暂不支持")));

    Click(Element("btnHide"));
    EXPECT_FALSE(IsShown("frame"));
    Click(Element("btnShow"));
    EXPECT_TRUE(IsShown("frame"));

    console.UnRegister();
    Logger::Info("too late");
    EXPECT_THAT(console.getLog(), Not(HasSubstr("too late")));
}

TEST_F(Console, FollowsTheNewestLineUnlessItMayBeDragged) {
    Open();
    ScrollRect& view = *Element("logPanel").GetComponentInParent<ScrollRect>();
    const auto addLines = [&] {
        for (int line = 0; line < 100; ++line) console.log("line");
    };
    const auto offset = [&] { return view.content->GetAnchoredPosition().y; };
    const auto dragDown = [&] {
        const Vector2 middle = ScreenCenterOf(view.GetGameObject());
        Drag(middle, middle - Vector2(0, 100));
        view.StopMovement();
    };

    addLines();
    RunFor(0.9);
    EXPECT_THAT(TextsOf("logPanel"), SizeIs(2));
    EXPECT_EQ(offset(), 0);
    RunFor(0.4);
    const float bottom = offset();
    EXPECT_GT(bottom, 1000);
    EXPECT_NEAR(view.GetVerticalNormalizedPosition(), 0, 1e-4);
    dragDown();
    EXPECT_EQ(offset(), bottom);

    Click(Element("canDrag"));
    addLines();
    RunFor(1.5);
    EXPECT_EQ(offset(), bottom);
    dragDown();
    EXPECT_LT(offset(), bottom - 50);
}

TEST_F(Console, TakesLinesFromEightThreadsAndMarksTheErrorOnTheMainOne) {
    Open();
    const Image& back = *Element("btnShow").FindChild("back")->GetComponent<Image>();
    const Color red{1, 0, 0, 1};
    std::thread([] { Logger::Write({LogKind::Exception, "elsewhere"}); }).join();
    EXPECT_NE(back.GetColor(), red);
    RunFrames();
    EXPECT_EQ(back.GetColor(), red);
    EXPECT_EQ(RectTransform::Of(back)->GetRect().Size(), Vector2(55, 30));
    EXPECT_EQ(Element("btnHide").GetComponent<Image>()->GetColor(), red);
    EXPECT_THAT(TakeProblems(), SizeIs(1));

    std::vector<std::jthread> threads(8);
    for (std::jthread& thread : threads) {
        thread = std::jthread([] {
            for (int line = 0; line < 25; ++line) Logger::Info("§");
        });
    }
    RunFrames(20, 0.1);
    threads.clear();
    RunFor(0.2);
    EXPECT_THAT(Split(fmt::to_string(fmt::join(TextsOf("logPanel"), "")), '\n'),
                Contains(EndsWith("<color=white>§</color>")).Times(200));
}

TEST_F(Console, ALineLoggedDuringARefreshIsRecorded) {
    // A second piece makes the refresh add a label to the panel.
    struct Talker : Component {
        void OnChildrenChanged() override { Logger::Info("from inside"); }
    };
    Open();
    Element("logPanel").AddComponent<Talker>();
    console.log(std::string(6000, 'x'));
    RunFor(0.3);
    EXPECT_THAT(TextsOf("logPanel"), Contains(HasSubstr("from inside")));
}

TEST_F(Console, WithoutAUsableLayoutStaysOffTheScreenAndStillRecords) {
    EXPECT_THROW(console.PreLoadUIRes(), Error);
    InstallLayout(ReplaceAll(SampleLayout(), R"("Name": "btnConfirm")", R"("Name": "other")"));
    EXPECT_THAT([&] { console.PreLoadUIRes(); }, ThrowsMessage<Error>(HasSubstr("btnConfirm")));
    EXPECT_EQ(GameObject::Find("/outputPanel"), nullptr);

    console.Register();
    console.ShowLog();
    Logger::Info("kept");
    RunFrames(2);
    EXPECT_THAT(console.getLog(), HasSubstr("kept"));
}

}  // namespace
}  // namespace veltrane::test
