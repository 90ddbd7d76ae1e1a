/*
 * Boots a game against a test server that offers an installer description, and checks when the
 * boot stops to ask about a newer installer and when it goes on to the scripts. The comparison of
 * versions is tested on its own first, since the later cases rest on it.
 */
#include "booted_game.h"
#include "shell/boot/exe_dwonloader.h"
#include "shell/sdk/mem_value_register.h"

namespace veltrane::test {
namespace {

using namespace testing;

TEST(VersionComparer, WeighsFourPartsAndTakesAnyOtherTextForOldest) {
    const std::pair<const char*, int64_t> cases[] = {
        {"1.2.3.4", 100'200'300'004},
        {"1.0.1000.0", 100'100'000'000},
        {"1.x..4", 100'000'000'004},
        {"", -1},
        {"1.2.3", -1},
        {"1.2.3.4.5", -1},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(VersionComparer::GetVersion(text), number) << text;
    EXPECT_LT(VersionComparer::Compare("1.9.0.0", "1.10.0.0"), 0);
    EXPECT_LT(VersionComparer::Compare("9.9.9", "0.0.0.0"), 0);
}

struct Installer : BootedGame {
    Installer() {
        // Records addresses instead of opening them, so a test can prove that none was opened.
        Application::urlOpener = [this](const std::string& url) { opened.push_back(url); };
        Ship();
    }

    void Offer(HttpReply reply) { server.Serve("exe/orquel_kq/google/exeinfo_0.json", std::move(reply)); }

    // The application's own version is 1.2.3.4.
    static constexpr char newer[] = R"({"curver": {"fixver": "1.2.3.5", "ver": "2.0", "url": "http://a/b"}})";
    std::vector<std::string> opened;
};

TEST_F(Installer, DecliningQuitsWithoutOpeningAnything) {
    Offer({newer});
    Launch();
    // The question shows "ver", while "fixver" decides whether it is asked.
    ASSERT_EQ(AwaitQuestion(), "检测到新版本（2.0）安装包需要下载，是否下载？");
    Answer(false);
    EXPECT_EQ(Application::GetExitCode(), 0);
    EXPECT_THAT(opened, IsEmpty());
    // No request for version.txt means that the boot stopped at the question.
    EXPECT_THAT(server.Requests("version.txt"), IsEmpty());
    EXPECT_THAT(server.Requests("exeinfo").at(0).query, MatchesRegex("v=[0-9]{18}"));
}

TEST_F(Installer, ScriptsCanSkipTheCheck) {
    Offer({newer});
    // Must be set before the launch, as the offered version would otherwise raise the question.
    MemValueRegister::RegBool("skipcheckdownload", true);
    Launch();
    EXPECT_TRUE(BootToScripts());
}

TEST_F(Installer, AcceptedVersionsAndBadContentLetTheBootGoOn) {
    // Pairs a reply with a piece of the one warning it causes, or with null for none. 9.9.9 has
    // three parts, so it counts as older than 1.2.3.4.
    const std::pair<HttpReply, const char*> cases[] = {
        {{R"({"curver": {"fixver": "1.2.3.4"}})"}, nullptr},
        {{R"({"curver": {"fixver": "1.2.2.9"}})"}, nullptr},
        {{R"({"curver": {"fixver": "9.9.9"}})"}, nullptr},
        {{"\uFEFF{\"curver\": {}}"}, nullptr},
        {{"<html>"}, ", content:<html>"},
        {{"{}"}, ", content:{}"},
        {{R"({"curver": {"fixver": 9}})"}, ", content:"},
        {{newer, 500}, "HttpError"},
    };
    // Boots once with nothing offered; the cases then call the check directly.
    Launch();
    ASSERT_TRUE(BootToScripts());
    for (const auto& [reply, warning] : cases) {
        SCOPED_TRACE(reply.body);
        Offer(reply);
        bool wentOn = false;
        ExeDwonloader::CheckDownload([&] { wentOn = true; });
        ASSERT_TRUE(RunUntil([&] { return wentOn; }));
        const std::vector<std::string> problems = TakeProblems();
        ASSERT_EQ(problems.size(), warning != nullptr);
        if (warning) {
            EXPECT_THAT(problems[0], HasSubstr(warning));
        }
    }
    EXPECT_FALSE(GameObject::Find("Question"));
}

}  // namespace
}  // namespace veltrane::test
