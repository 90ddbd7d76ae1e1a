#include "resources/transfer/better_www.h"

#include <fmt/format.h>

#include "base/text.h"
#include "engine/scene/logger.h"
#include "engine/scene/time.h"
#include "reflect/class.h"
#include "resources/res_loader.h"

namespace veltrane {
namespace {

constexpr float secondsBeforeRetry = 2;
// A long frame, such as the first after a pause, says nothing about the network.
constexpr float maxStallPerFrame = 1;

}  // namespace

void BetterWWW::Describe(Class<BetterWWW>& type) {
    type.Field<&BetterWWW::DOWNLOAD_TIMEOUT>("DOWNLOAD_TIMEOUT");
    type.Field<&BetterWWW::DOWNLOAD_MAX_TIMEOUT>("DOWNLOAD_MAX_TIMEOUT");
    type.Field<&BetterWWW::DOWNLOAD_ERROR_RETRYTIME>("DOWNLOAD_ERROR_RETRYTIME");
    type.Method<&BetterWWW::Create>("Create", {"url", "useWebRequestAB"});
    type.Method<&BetterWWW::AddRequestHeader>("AddRequestHeader", {"key", "value"});
    type.Method<&BetterWWW::Connect>("Connect");
    type.Method<&BetterWWW::Dispose>("Dispose");
    type.Field<&BetterWWW::postString>("postString");
    type.Field<&BetterWWW::size>("size");
    type.Field<&BetterWWW::useWebRequestAB>("useWebRequestAB");
    type.Property<&BetterWWW::KeepWaiting>("keepWaiting");
    type.Property<&BetterWWW::IsDone>("isDone");
    type.Property<&BetterWWW::GetError>("error");
    type.Property<&BetterWWW::GetDownloadProgress>("downloadProgress");
    type.Property<&BetterWWW::GetDownloadedBytes>("downloadedBytes");
    type.Property<&BetterWWW::GetData>("data");
    type.Property<&BetterWWW::GetText>("text");
    type.Property<&BetterWWW::GetTexture>("texture");
    type.Property<&BetterWWW::GetUrl>("url");
}

Ref<BetterWWW> BetterWWW::Create(std::string url, bool useWebRequestAB) {
    return Make<BetterWWW>(std::move(url), useWebRequestAB);
}

Ref<BetterWWW> BetterWWW::Get(std::string url) {
    Ref<BetterWWW> transfer = Create(std::move(url));
    transfer->Connect();
    return transfer;
}

BetterWWW::BetterWWW(std::string url, bool useWebRequestAB)
    : options{std::move(url)}, useWebRequestAB(useWebRequestAB), startTime(Time::GetPreciseRealtime()) {}

void BetterWWW::AddRequestHeader(const std::string& name, const std::string& value) {
    if (!options.headers.emplace(name, value).second) throw Error("the header " + name + " is already set");
}

void BetterWWW::SendBodyTo(std::function<void(Bytes)> receiver) {
    options.takeBody = [receiver = std::move(receiver), expected = size](Bytes body) {
        if (expected <= 0 || std::ssize(body) == expected) receiver(std::move(body));
    };
}

void BetterWWW::Connect() {
    if (disposed) return;
    retryDelay = stallTime = lastBytes = 0;
    ended = false;
    error.reset();
    options.postBody = postString;
    request.emplace(options);
}

void BetterWWW::Dispose() {
    disposed = true;
    request.reset();
    postString.reset();
    options = {options.url};
}

bool BetterWWW::KeepWaiting() {
    if (HasEnded()) return false;
    // A frame's time counts once, however many ask.
    const bool isNewFrame = std::exchange(lastFrame, Time::GetFrameCount()) != Time::GetFrameCount();
    const float seconds = isNewFrame ? Time::GetUnscaledDeltaTime() : 0;

    if (retryDelay > 0) {
        retryDelay -= seconds;
        if (retryDelay <= 0) Connect();
        return true;
    }
    ended = !(request->KeepWaiting() ? CheckStall(seconds) : CheckOutcome());
    return !ended;
}

bool BetterWWW::CheckOutcome() {
    const WebRequest::Result result = request->GetResult();
    if (result != WebRequest::Result::Success) {
        const bool isHttpError = result == WebRequest::Result::HttpError;
        error = request->GetError().empty() ? "empty error" : request->GetError();
        Logger::Warning(
            fmt::format("{}:{}; {}", isHttpError ? "HttpError" : "NetworkError", *error, DescribeState()));
        return !isHttpError && RetryIfTimeRemains();
    }
    if (size <= 0 || GetDownloadedBytes() == size) return false;

    error = fmt::format("[download ab size error] url:{} totalCostTime:{} downloadedBytes:{} size:{}",
                        GetUrl(), GetElapsed(), GetDownloadedBytes(), size);
    ResLoader::GetLogErrorLevel() >= 2 ? Logger::Error(*error) : Logger::Warning(*error);
    return RetryIfTimeRemains();
}

bool BetterWWW::CheckStall(float seconds) {
    // In bytes, since an answer of unannounced length shows no progress.
    const int32_t bytes = GetDownloadedBytes();
    stallTime =
        std::exchange(lastBytes, bytes) == bytes ? stallTime + std::min(seconds, maxStallPerFrame) : 0;
    if (stallTime <= DOWNLOAD_TIMEOUT) return true;

    const std::string message = "timeout " + DescribeState();
    Logger::Warning(message);
    if (GetElapsed() <= DOWNLOAD_MAX_TIMEOUT) {
        Connect();
        return true;
    }
    error = message;
    request.reset();
    return false;
}

bool BetterWWW::RetryIfTimeRemains() {
    if (GetElapsed() > DOWNLOAD_ERROR_RETRYTIME) return false;
    retryDelay = secondsBeforeRetry;
    return true;
}

float BetterWWW::GetElapsed() const { return static_cast<float>(Time::GetPreciseRealtime() - startTime); }

std::string BetterWWW::DescribeState() {
    return fmt::format("url:{} totalCostTime:{} progress:{}", GetUrl(), GetElapsed(), GetDownloadProgress());
}

float BetterWWW::GetDownloadProgress() {
    if (request) downloadProgress = std::max(downloadProgress, request->GetProgress());
    return downloadProgress;
}

int32_t BetterWWW::GetDownloadedBytes() const { return request ? request->GetDownloadedBytes() : 0; }

Bytes BetterWWW::GetData() const { return request ? request->GetBody() : Bytes(); }

std::string BetterWWW::GetText() const { return SanitizeUtf8(GetData().View()); }

Ref<Texture2D> BetterWWW::GetTexture() const {
    const Bytes body = GetData();
    if (!body) return nullptr;
    Ref<Texture2D> texture = Make<Texture2D>(4, 4);
    texture->LoadImage(body.View());
    return texture;
}

}  // namespace veltrane
