#include "devtools/crash/orb_crash_agent.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <queue>
#include <random>
#include <utility>

#include "base/md5.h"
#include "base/never_destroyed.h"
#include "base/percent_encoding.h"
#include "base/text.h"
#include "base/ticks.h"
#include "core/config.h"
#include "core/log.h"
#include "devtools/console/out_put_panel.h"
#include "devtools/crash/error_text.h"
#include "devtools/log_text.h"
#include "engine/content/player_settings.h"
#include "engine/platform/preferences.h"
#include "engine/platform/system_info.h"
#include "engine/scene/application.h"
#include "engine/scene/main_thread.h"
#include "resources/catalogue/catalogue_file.h"
#include "resources/res_loader.h"

namespace veltrane {
namespace {

using Text = ResLoader::Text;

constexpr size_t maxBugs = 5;
constexpr size_t signedLogLength = 256;

struct Bug {
    std::string bugid;
    std::string log;  // the whole query
};

struct Agent {
    bool listening = false;
    std::string reportUrl;
    std::string userinfo;
    std::map<std::string, int64_t> bugs;  // how often each id was seen
    std::queue<Bug> cacheBugs;
};

Agent& State() { return NeverDestroyed<Agent>(); }

std::string Escape(std::string_view text) { return PercentEncode(text, R"(!"#$%&'()*+,/:;<=>?@[\]^`{|})"); }

std::string Sign(std::string text) { return Md5Hex(text += PlayerSettings::Current().reportSalt); }

std::string DeviceId() {
    if (std::string own = SystemInfo::GetDeviceIdentifier(); !own.empty()) return own;

    const std::string key = "deviceUniqueIdentifier";
    if (Preferences::GetString(key).empty()) {
        std::random_device random;
        std::array<uint32_t, 6> numbers;
        std::ranges::generate(numbers, [&] { return random() >> 1; });
        Preferences::SetString(key, Md5Hex(fmt::to_string(fmt::join(numbers, "-"))));
    }
    return Preferences::GetString(key);
}

std::string QueryFor(const std::string& bugid, const ErrorText& error) {
    const auto time = std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
    return fmt::format(
        "bundleid={}&bugid={}&version={}&os={}&memory={}&log={}&userinfo={}&type=error&time={}&resver={}"
        "&svnver={}&hslen={}&deviceid={}&v=1",
        Escape(Application::identifier), bugid, Escape(Application::version),
        Escape(SystemInfo::GetOperatingSystem()), SystemInfo::GetMemorySize(), Escape(error.GetText()),
        Escape(State().userinfo), time, ResLoader::assetbundleVersion, Log::svnver,
        Utf16Length(error.GetHashedPart()), Escape(DeviceId()));
}

bool IsFull() { return State().bugs.size() >= maxBugs; }

void Enqueue(const std::optional<ErrorText>& error) {
    if (!error || IsFull()) return;
    const std::string bugid = Sign(std::string(error->GetHashedPart()));
    if (++State().bugs[bugid] == 1) State().cacheBugs.push({bugid, QueryFor(bugid, *error)});
}

void OnLogCallbackHandler(const LogLine& line) {
    if (!IsFull()) Enqueue(ErrorText::Of(line));
}

// On the thread that raised it.
void OnUncaughtExceptionHandler(const std::exception& exception) {
    MainThread::Post([error = ErrorText::Of(exception)] { Enqueue(error); });
}

// 0 for whatever is not an object with an integer under that key.
int32_t IntegerIn(const nlohmann::json& reply, const char* key) {
    const auto found = reply.find(key);
    return found != reply.end() && found->is_number_integer() ? ToInt(found->get<double>()) : 0;
}

}  // namespace

void OrbCrashAgent::EnableExceptionHandler() {
    InitReportUrl();
    if (std::exchange(State().listening, true)) return;
    Logger::AddMainThreadListener(&OnLogCallbackHandler);
    Logger::AddUnhandledHandler(&OnUncaughtExceptionHandler);
}

void OrbCrashAgent::InitReportUrl() {
    const std::string url = fmt::format("{}{}/{}?v={}", game::Config::remoteResUrl, serverAssetFolder,
                                        reportAddressFileName, CurrentTicks());
    Logger::Info("crashreport txt url:" + url);
    ResLoader::LoadTextFromFullUrl(url, [](Text error, Text text) {
        if (error) return Logger::Info("get web crashreport url error:" + *error);
        State().reportUrl = Trim(*text, "\r\n ");
        Logger::Info("set web crashreport url:" + State().reportUrl);
    });
}

void OrbCrashAgent::Check() {
    Agent& agent = State();
    if (agent.reportUrl.empty() || agent.cacheBugs.empty()) return;
    const Bug bug = std::move(agent.cacheBugs.front());
    agent.cacheBugs.pop();

    ResLoader::LoadTextFromFullUrl(agent.reportUrl + "?" + bug.log,
                                   [bugid = bug.bugid](Text error, Text text) {
                                       if (error) return Logger::Info("report bug failed: " + *error);
                                       Logger::Info("report bug success:" + *text);
                                       const auto reply = nlohmann::json::parse(*text, nullptr, false);
                                       if (IntegerIn(reply, "code") == 1)
                                           ReportLocalLog(bugid, IntegerIn(reply, "len"));
                                   });
}

void OrbCrashAgent::ReportLocalLog(const std::string& bugid, int32_t len) {
    std::string log = OutPutPanel::ins().getLog();
    if (len > 0) log = FirstUtf16Units(log, len);
    const std::string sign = Sign(bugid + FirstUtf16Units(log, signedLogLength));

    const std::string body = fmt::format("bugid={}&log={}&sign={}", bugid, Escape(log), sign);
    ResLoader::LoadTextFromFullUrlByPost(
        State().reportUrl + "?act=locallog", body, [](Text error, Text text) {
            Logger::Info(error ? "report local log failed: " + *error : "report local log success:" + *text);
        });
}

void OrbCrashAgent::SetUserInfo(std::string info) { State().userinfo = std::move(info); }

void OrbCrashAgent::Restart() {
    const bool listening = State().listening;
    State() = {};
    State().listening = listening;
}

}  // namespace veltrane
