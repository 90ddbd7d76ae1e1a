/*
 * Checks the bridge between scripts and the platform: calls into a Java test activity, answers
 * that come back from another thread, the shell's update and destroy handlers, and the table of
 * registered values. Tests that need Java switch the platform to Android first; the others show
 * what the same calls give elsewhere.
 */
#include <gmock/gmock.h>

#include "engine/content/player_settings.h"
#include "engine/scene/application.h"
#include "shell/sdk/java_caller.h"
#include "shell/sdk/mem_value_register.h"
#include "shell/sdk/platform_sdks.h"
#include "shell/sdk/system_sdk.h"
#include "support/frames.h"
#include "support/log_watch.h"

namespace veltrane {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Also names the folder of the compiled test classes and the activity, which the Java calls need.
void BecomeAndroid() {
    Application::platform = Platform::Android;
    PlayerSettings::Current().java = {{CLASS_FOLDER}, "test.TestActivity"};
}

int32_t Calculate(const char* method, std::vector<AnyValue> arguments) {
    return JavaCaller::JavaCallRetInt("test.TestActivity", "", "calculator", method, arguments);
}

TEST(AndroidSdk, CallsTheActivityAndHearsBackFromAnotherThread) {
    BecomeAndroid();
    EXPECT_EQ(AndroidSdk::GetValueBySdk("名", "😀"), "名=😀");
    // A null from Java arrives as nullopt, distinct from the empty text that other platforms give.
    EXPECT_EQ(AndroidSdk::GetValueBySdk("", ""), std::nullopt);

    std::string answer;
    // The answer to an Android call is delivered through this component too, so it must exist
    // before the call.
    GameObject::Create("receiver").AddComponent<IosSdk>();
    IosSdk::onIosSdkToTsMessage = [&](const std::string& json) { answer = json; };
    AndroidSdk::CallSDKFunc("login", "{}");
    // The answer comes from another thread, so frames have to run until it is handed over.
    ASSERT_TRUE(test::RunUntil([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, "login{}");
}

TEST(JavaCaller, KeepsItsTargetPicksOverloadsAndPassesFailuresOn) {
    BecomeAndroid();
    EXPECT_EQ(Calculate("add", {{2.9}}), 2);
    // The object keeps its sum between calls: 2.9 is cut to 2, then the text adds its length of 3,
    // which makes 5. The next call compares that 5 with 4.5.
    EXPECT_EQ(Calculate("add", {{std::string("abc")}}), 5);
    EXPECT_TRUE(JavaCaller::JavaCallRetBoolean("test.TestActivity", std::nullopt, "calculator", "exceeds",
                                               std::vector<AnyValue>{{4.5}, {true}}));

    EXPECT_THAT([] { Calculate("fail", {}); }, ThrowsMessage<Error>(HasSubstr("out of order")));
    EXPECT_THAT([] { Calculate("add", {{true}}); }, ThrowsMessage<Error>(HasSubstr("no method add")));
    // The method exists, but its result is not an integer.
    EXPECT_THAT([] { Calculate("toString", {}); }, ThrowsMessage<Error>(HasSubstr("another type")));
    EXPECT_THROW(SystemSDK::GetJavaObject("test.Missing", "field", ""), Error);
    EXPECT_THROW(SystemSDK::GetJavaObject("test.TestActivity", "missing", ""), Error);
    EXPECT_TRUE(SystemSDK::GetJavaObject("test.TestActivity", "currentActivity", ""));
}

TEST(JavaCaller, GivesEmptyResultsOnOtherPlatforms) {
    EXPECT_EQ(Calculate("add", {{1.0}}), 0);
    EXPECT_EQ(AndroidSdk::GetValueBySdk("type", "{}"), "");
    EXPECT_THROW(JavaClass::Open("java.lang.String"), Error);
}

TEST(SystemSDK, DestroyCallsBackOnceAndClearsTheDelegatesEvenIfTheHandlerFails) {
    SystemSDK::onUpdate = [] {};
    // The handler calls Destroy again and then throws. It still runs just once, so one problem is
    // logged, and onUpdate is cleared despite the error.
    SystemSDK::onDestroy = [] {
        SystemSDK::Destroy();
        throw Error("boom");
    };
    SystemSDK::Destroy();
    SystemSDK::Destroy();
    EXPECT_FALSE(SystemSDK::onUpdate);
    EXPECT_THAT(test::TakeProblems(), testing::ElementsAre("Exception: boom"));
}

TEST(MemValueRegister, OneKeyHoldsOneKindOfValue) {
    // An unknown key gives zero, while a key that holds another kind throws, as shown below.
    EXPECT_EQ(MemValueRegister::GetInt("key"), 0);
    MemValueRegister::RegInt("key", 1);
    MemValueRegister::RegString("key", "text");
    EXPECT_EQ(MemValueRegister::GetString("key"), "text");
    EXPECT_THROW(MemValueRegister::GetInt("key"), Error);
    EXPECT_THROW(MemValueRegister::GetInt(std::nullopt), Error);
}

}  // namespace
}  // namespace veltrane
