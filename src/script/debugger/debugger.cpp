/*
 * Connects V8's inspector to a DebugServer: client messages go into an inspector session, and what
 * V8 answers or reports comes back through the channel methods to the server. Serve drains the
 * waiting events during normal running. When a script pauses, V8 calls runMessageLoopOnPause,
 * which handles the same events in a nested loop until the client resumes or detaches, the server
 * closes or the application has an exit code. Both paths share the session, the paused flag and
 * the optional server.
 */
#include "script/debugger/debugger.h"

#include <fmt/format.h>
#include <v8-inspector.h>

#include <chrono>
#include <optional>
#include <utility>

#include "base/text.h"
#include "engine/scene/application.h"
#include "engine/scene/logger.h"
#include "script/debugger/debug_server.h"

namespace veltrane::script {
namespace {

using namespace std::chrono_literals;
using v8_inspector::StringBuffer;
using v8_inspector::StringView;
using v8_inspector::V8Inspector;

constexpr int contextGroup = 1;

StringView ViewOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string TextOf(StringView view) {
    if (view.is8Bit()) return {view.characters8(), view.characters8() + view.length()};
    return ToUtf8(std::u16string(view.characters16(), view.characters16() + view.length()));
}

class Inspector final : public Debugger, v8_inspector::V8InspectorClient, V8Inspector::Channel {
public:
    // The server comes first among the members, so a port that cannot be opened throws before the
    // inspector exists.
    Inspector(v8::Local<v8::Context> debugged, uint16_t port)
        : server(std::in_place, port),
          isolate(debugged->GetIsolate()),
          context(isolate, debugged),
          inspector(V8Inspector::create(isolate, this)) {
        inspector->contextCreated({debugged, contextGroup, ViewOf("Veltrane")});
    }

    // The session goes before the context and the inspector it works on, and the scopes are needed
    // because context.Get makes a local handle.
    ~Inspector() override {
        const v8::Isolate::Scope isolateScope(isolate);
        const v8::HandleScope handleScope(isolate);
        session.reset();
        inspector->contextDestroyed(context.Get(isolate));
        inspector.reset();
    }

    void Serve() override {
        while (server && HandleNext(0ms)) continue;
    }

    void Close() override { server.reset(); }

private:
    bool HandleNext(std::chrono::milliseconds longestWait) {
        // The event is held here by value, so a message that closes the server while it is being
        // handled keeps its text.
        const auto event = server->Next(longestWait);
        if (!event) return false;
        // A session may end from inside a message that it is still handling, such as a paused evaluation.
        const auto current = session;
        switch (event->kind) {
            case DebugServer::Event::Attached: session = inspector->connect(contextGroup, this, {}); break;
            case DebugServer::Event::Message:
                if (current) current->dispatchProtocolMessage(ViewOf(event->text));
                break;
            case DebugServer::Event::Detached:
                session.reset();
                // Ends a pause that no client is left to resume, so the script runs on.
                paused = false;
                break;
        }
        return true;
    }

    // Runs nested inside the paused script's call, so the script goes on only when this returns.
    // The 100 ms limit lets the loop notice an exit code although no client message comes.
    void runMessageLoopOnPause(int) override {
        paused = true;
        while (paused && session && server && !Application::GetExitCode()) HandleNext(100ms);
    }
    void quitMessageLoopOnPause() override { paused = false; }
    v8::Local<v8::Context> ensureDefaultContextInGroup(int) override { return context.Get(isolate); }
    double currentTimeMS() override {
        return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    void sendResponse(int, std::unique_ptr<StringBuffer> message) override {
        sendNotification(std::move(message));
    }
    void sendNotification(std::unique_ptr<StringBuffer> message) override {
        if (server) server->Send(TextOf(message->string()));
    }
    void flushProtocolNotifications() override {}

    std::optional<DebugServer> server;
    v8::Isolate* isolate;
    v8::Global<v8::Context> context;
    std::unique_ptr<V8Inspector> inspector;
    std::shared_ptr<v8_inspector::V8InspectorSession> session;
    bool paused = false;
};

}  // namespace

std::unique_ptr<Debugger> Debugger::Open(v8::Local<v8::Context> context, int32_t port) {
    try {
        // Without the range check the cast would wrap, so that 70000 opened port 4464.
        if (port == 0 || !std::in_range<uint16_t>(port)) throw Error("there is no such port");
        auto debugger = std::make_unique<Inspector>(context, static_cast<uint16_t>(port));
        Logger::Info(fmt::format("Script debugger listening on ws://127.0.0.1:{}/scripts", port));
        return debugger;
    } catch (const std::exception& exception) {
        Logger::Error(
            fmt::format("The script debugger cannot listen on port {}: {}", port, exception.what()));
        return nullptr;
    }
}

}  // namespace veltrane::script
