/*
 * Shows the application's facts to scripts and records a request to quit, which takes effect only
 * through whoever reads GetExitCode.
 */
#include "engine/scene/application.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// A function pointer carries no default argument, so the form without a code needs its own
// function.
void QuitNormally() { Application::Quit(); }

}  // namespace

void Describe(Enum<Platform>& type) { type.Names({"Desktop", "Android", "Ios", "Browser"}); }

void Application::Describe(Class<Application>& type) {
    type.Field<&platform>("platform", Scripted | ReadOnly);
    type.Field<&identifier>("identifier", Scripted | ReadOnly);
    type.Field<&version>("version", Scripted | ReadOnly);
    type.Field<&persistentDataPath>("persistentDataPath", Scripted | ReadOnly);
    type.Field<&streamingAssetsPath>("streamingAssetsPath", Scripted | ReadOnly);
    type.Field<&targetFrameRate>("targetFrameRate");
    type.Method<&QuitNormally>("Quit");
    type.Method<&Quit>("Quit", {"exitCode"});
    type.Method<&OpenURL>("OpenURL", {"url"});
}

void Application::Quit(int32_t code) {
    // Tests whether a code is there, not its value: after Quit(0), Quit(3) changes nothing.
    if (!exitCode) exitCode = code;
}

}  // namespace veltrane::inline Engine
