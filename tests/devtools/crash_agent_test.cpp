#include <gmock/gmock.h>

#include <thread>

#include "base/md5.h"
#include "base/percent_encoding.h"
#include "base/text.h"
#include "core/log.h"
#include "devtools/console/out_put_panel.h"
#include "devtools/crash/orb_crash_agent.h"
#include "engine/content/player_settings.h"
#include "engine/scene/application.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/res_loader.h"
#include "resources/transfer/better_www.h"
#include "support/frames.h"
#include "support/http/http_server.h"
#include "support/log_watch.h"
#include "support/process_state.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

using namespace std::string_literals;
using namespace testing;
using Fields = std::vector<std::pair<std::string, std::string>>;

const bool kept = BeforeEachCase(&OrbCrashAgent::Restart);

const std::string salt = "00112233445566778899aabbccddeeff";

Fields Decode(const std::string& form) {
    Fields fields;
    for (const std::string& field : Split(form, '&')) {
        const auto sides = Split(ReplaceAll(field, "+", " "), '=');
        fields.emplace_back(sides.at(0), PercentDecode(sides.at(1)));
    }
    return fields;
}

struct CrashAgent : Test {
    CrashAgent() {
        Application::persistentDataPath = data.Path();
        PlayerSettings::Current().reportSalt = salt;
        AssetCaching::ChangeUrl(server.Url());
        server.Serve("assets/android/crashreport.txt", {" " + server.Url("report") + "\r\n"});
        server.Serve("report", {"{}"});
        GameObject::Create("boot").AddComponent<ResLoader>();
        OutPutPanel::ins().Register();
    }

    // Until that many lines that start so have been logged, in all.
    [[nodiscard]] bool Await(const std::string& start, int count = 1) {
        return RunUntil([&] {
            for (std::string& line : TakeInfos()) infos.push_back(std::move(line));
            return std::ranges::count_if(infos, [&](auto& line) { return line.starts_with(start); }) >= count;
        });
    }
    void Start() {
        OrbCrashAgent::EnableExceptionHandler();
        ASSERT_TRUE(Await("set web crashreport url:" + server.Url("report")));
    }
    static void Raise(const std::string& message) {
        Logger::Write({LogKind::Error, message, "f"});
        TakeProblems();
    }
    // Sends all that waits, one after the other, and gives the texts.
    std::vector<std::string> SendAll(int expected) {
        for (int sent = 1; sent <= expected; ++sent) {
            OrbCrashAgent::Check();
            EXPECT_TRUE(Await("report bug success", sent));
        }
        // This reply comes in place of a pause: a further report would have left before it.
        OrbCrashAgent::Check();
        OrbCrashAgent::ReportLocalLog("end", 1);
        EXPECT_TRUE(Await("report local log success"));
        std::vector<std::string> texts;
        for (const HttpRequest& request : Requests("GET"))
            texts.push_back(Decode(request.query).at(5).second);
        return texts;
    }
    std::vector<HttpRequest> Requests(const std::string& method) const {
        auto requests = server.Requests();
        std::erase_if(requests, [&](auto& each) { return each.path != "report" || each.method != method; });
        return requests;
    }

    const TemporaryFolder data;
    HttpServer server;
    std::vector<std::string> infos;
};

TEST_F(CrashAgent, AReportCarriesItsFieldsInOrder) {
    Application::identifier = "com.example.game";
    Application::version = "1.2.3.4";
    ResLoader::assetbundleVersion = 7;
    Log::svnver = 99;
    OrbCrashAgent::SetUserInfo("李 & co=1+%41");
    Start();
    Raise("坏了 a&b");
    SendAll(1);

    const std::string text = "EngineError 坏了 a&b\n-----\nf\n";
    EXPECT_THAT(
        Decode(Requests("GET").at(0).query),
        ElementsAre(Pair("bundleid", "com.example.game"), Pair("bugid", Md5Hex(text + salt)),
                    Pair("version", "1.2.3.4"), Pair("os", Not("")), Pair("memory", MatchesRegex("[0-9]+")),
                    Pair("log", text), Pair("userinfo", "李 & co=1+%41"), Pair("type", "error"),
                    Pair("time", MatchesRegex("[0-9]{13}")), Pair("resver", "7"), Pair("svnver", "99"),
                    Pair("hslen", "27"), Pair("deviceid", MatchesRegex("[0-9a-f]{32,}")), Pair("v", "1")));
}

TEST_F(CrashAgent, FiveDistinctErrorsWaitForTheAddressAndGoOnceEach) {
    server.Spoil("crashreport.txt", HttpFault::NotFound);
    OrbCrashAgent::EnableExceptionHandler();
    ASSERT_TRUE(Await("get web crashreport url error:"));
    for (const char* message : {"[1:2:3.4]a", "[5:6:7.8]a", "b", "c", "b", "d", "e", "f"}) Raise(message);
    OrbCrashAgent::Check();

    server.Mend();
    Start();
    EXPECT_THAT(SendAll(5), ElementsAre(HasSubstr(" a\n"), HasSubstr(" b\n"), HasSubstr(" c\n"),
                                        HasSubstr(" d\n"), HasSubstr(" e\n")));
}

TEST_F(CrashAgent, AnExceptionUnhandledOnEightThreadsIsReportedOnce) {
    Start();
    const Error error("lost ");
    {
        std::vector<std::jthread> threads(8);
        for (std::jthread& thread : threads) thread = std::jthread([&] { Logger::Unhandled(error); });
        RunFrames(5);
    }
    RunFrames();
    EXPECT_THAT(TakeProblems(), SizeIs(8));
    EXPECT_THAT(SendAll(1), ElementsAre(StartsWith("Exception lost\n-----\n")));
}

TEST_F(CrashAgent, UploadsTheSignedLogWhenAsked) {
    Start();
    OutPutPanel::ins().log(std::string(300, 'x') + "😀");
    const size_t insidePair = ToUtf16(OutPutPanel::ins().getLog()).find(u'\xD83D') + 1;

    int uploads = 0;
    for (const size_t len : {size_t(0), size_t(100), insidePair}) {
        server.Serve("report", {fmt::format(R"({{"code": 1, "len": {}}})", len)});
        Raise(std::to_string(len));
        OrbCrashAgent::Check();
        ASSERT_TRUE(Await("report local log success:", ++uploads));

        const HttpRequest upload = Requests("POST").back();
        const std::string bugid = Decode(Requests("GET").back().query).at(1).second;
        const std::string log = Decode(upload.body).at(1).second;
        EXPECT_EQ(upload.query, "act=locallog");
        EXPECT_THAT(Decode(upload.body),
                    ElementsAre(Pair("bugid", bugid), Key("log"),
                                Pair("sign", Md5Hex(bugid + log.substr(0, 256) + salt))));
        if (len == 0) {
            EXPECT_THAT(log, AllOf(HasSubstr("😀"), EndsWith("}</color>\n")));
        } else {
            EXPECT_EQ(Utf16Length(log), len);
        }
    }
    EXPECT_THAT(Requests("POST").back().body, HasSubstr("x%EF%BF%BD&sign="));
}

TEST_F(CrashAgent, RubbishOrADeadServiceEndsTheExchange) {
    Start();
    int sent = 0;
    for (const std::string& reply : {"<html>\xff"s, R"({"code": "1"})"s, "[1]"s, std::string(100'000, '[')}) {
        server.Serve("report", {reply});
        Raise(std::to_string(sent));
        OrbCrashAgent::Check();
        ASSERT_TRUE(Await("report bug success:", ++sent));
    }
    server.Spoil("report", HttpFault::Refuse);
    Raise("last");
    OrbCrashAgent::Check();
    AdvanceClock(BetterWWW::DOWNLOAD_ERROR_RETRYTIME + 1);
    EXPECT_TRUE(Await("report bug failed: "));
    EXPECT_THAT(TakeProblems(), Each(HasSubstr("NetworkError")));
    EXPECT_THAT(Requests("POST"), IsEmpty());
}

TEST_F(CrashAgent, AnErrorRaisedWhileReportingDoesNotLoop) {
    Start();
    const Logger::Listener failing = [](const LogLine& line) {
        if (line.kind == LogKind::Error) throw Error("while reporting");
    };
    Logger::AddMainThreadListener(failing);
    Raise("first");
    EXPECT_THAT(SendAll(1), ElementsAre(HasSubstr("first")));
    Logger::RemoveListener(failing);
}

}  // namespace
}  // namespace veltrane::test
