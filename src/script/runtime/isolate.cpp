#include "script/runtime/isolate.h"

#include <libplatform/libplatform.h>

#include <algorithm>
#include <memory>

#include "base/error.h"

namespace veltrane::script {
namespace {

// A script that keeps starting environments must fail before the process does.
constexpr int mostIsolates = 8;
int isolateCount = 0;

v8::Platform& Platform() {
    static v8::Platform* const platform = [] {
        constexpr int workerThreads = 2;
        // Without the second flag, a worker thread would release the owners of byte arrays.
        v8::V8::SetFlagsFromString("--expose-gc --no-concurrent-array-buffer-sweeping");
        v8::Platform* created = v8::platform::NewDefaultPlatform(workerThreads).release();
        v8::V8::InitializePlatform(created);
        v8::V8::Initialize();
        return created;
    }();
    return *platform;
}

// V8 aborts the process when its heap is full. This ends the script instead, and lends it room to unwind.
size_t OnHeapNearlyFull(void* isolate, size_t limit, size_t) {
    static_cast<v8::Isolate*>(isolate)->TerminateExecution();
    return limit + limit / 2;
}

}  // namespace

Isolate::Isolate() {
    if (isolateCount == mostIsolates) throw Error("too many script environments exist at once");
    Platform();
    v8::Isolate::CreateParams parameters;
    // Shared, because native code may keep the memory of a byte array for longer than the isolate lives.
    parameters.array_buffer_allocator_shared.reset(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
    isolate = v8::Isolate::New(parameters);
    isolate->SetMicrotasksPolicy(v8::MicrotasksPolicy::kExplicit);
    isolate->AddNearHeapLimitCallback(&OnHeapNearlyFull, isolate);
    isolate->AutomaticallyRestoreInitialHeapLimit();
    ++isolateCount;
}

Isolate::~Isolate() {
    v8::platform::NotifyIsolateShutdown(&Platform(), isolate);
    isolate->Dispose();
    --isolateCount;
}

void Isolate::RunPendingTasks() {
    while (v8::platform::PumpMessageLoop(&Platform(), isolate)) continue;
}

void Isolate::UseIdleTime(double seconds) {
    constexpr double longest = 10;
    if (!(seconds > 0)) return;
    isolate->IdleNotificationDeadline(Platform().MonotonicallyIncreasingTime() + std::min(seconds, longest));
}

}  // namespace veltrane::script
