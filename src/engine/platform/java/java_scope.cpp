/*
 * Starts the JVM on first use and gives the main thread short visits to it. A JavaScope pushes a
 * frame of local references, its helpers find classes, call methods and convert text, and Check
 * turns a pending Java exception into an Error. A JNIEnv belongs to one thread, so scopes must
 * stay on the one that started the JVM. Messages from Java may arrive on other threads and are
 * posted to the main thread.
 */
#include "engine/platform/java/java_scope.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "base/shared_library.h"
#include "base/text.h"
#include "engine/content/player_settings.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/main_thread.h"

namespace veltrane::inline Engine {
namespace {

// Reads UTF-16 and converts it here, because JNI's own UTF functions use a modified form that
// writes a character beyond U+FFFF as six bytes instead of four.
std::string TextOf(JNIEnv* env, jstring text) {
    if (!text) return "";
    std::u16string units(env->GetStringLength(text), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return ToUtf8(units);
}

// On whichever Java thread sends the message.
void SendMessage(JNIEnv* env, jclass, jstring objectName, jstring methodName, jstring message) {
    // The captures copy the texts before Post is called: the jstrings are local references that
    // end when this native method returns. The receiver is looked up later, when the task runs.
    MainThread::Post(
        [name = TextOf(env, objectName), method = TextOf(env, methodName), text = TextOf(env, message)] {
            GameObject* receiver = GameObject::Find(name);
            if (!receiver || !receiver->CallByName(method, text)) {
                Logger::Warning("no object " + name + " with a method " + method +
                                " takes the message from Java");
            }
        });
}

void OfferSendMessage(JNIEnv* env, const std::string& activityClass) {
    const JNINativeMethod method{
        const_cast<char*>("sendMessage"),
        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
        reinterpret_cast<void*>(&SendMessage)};
    // JNI wants slashes in class names: "com.example.Main" becomes "com/example/Main".
    if (jclass activity = env->FindClass(ReplaceAll(activityClass, ".", "/").c_str())) {
        env->RegisterNatives(activity, &method, 1);
    }
    // The activity need not declare the method, and a missing class is reported when it is used.
    env->ExceptionClear();
}

std::string JvmLibraryPath() {
    const char* home = std::getenv("JAVA_HOME");
    const std::string chosen = std::string(home ? home : "") + "/lib/server/libjvm.so";
    // The environment's JAVA_HOME wins if it holds the library. Otherwise the path comes from the
    // macro of the same name, joined to the literal when this is compiled.
    return home && std::filesystem::exists(chosen) ? chosen : JAVA_HOME "/lib/server/libjvm.so";
}

JNIEnv* StartJvm() {
    RequireAndroid();
    const JavaSettings& settings = PlayerSettings::Current().java;

    // The signals stay ours, and the main thread keeps a stack large enough for the script engine.
    std::string texts[] = {fmt::format("-Djava.class.path={}", fmt::join(settings.classPath, ":")),
                           "-Xrs",
                           "-Xss8m",
                           "-XX:+UseSerialGC",
                           "-XX:TieredStopAtLevel=1",
                           "-XX:-UsePerfData"};
    std::vector<JavaVMOption> options;
    // The options point into the strings of texts, which must stay unchanged and alive until the
    // JVM is created.
    for (std::string& text : texts) options.push_back({text.data()});
    JavaVMInitArgs arguments{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data()};

    JavaVM* jvm = nullptr;
    JNIEnv* env = nullptr;
    const auto create = SharedLibrary(JvmLibraryPath()).Find<decltype(JNI_CreateJavaVM)>("JNI_CreateJavaVM");
    if (create(&jvm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
        throw Error("cannot start the JVM");
    OfferSendMessage(env, settings.activityClass);
    return env;
}

}  // namespace

void RequireAndroid() {
    if (Application::platform != Platform::Android) throw Error("Java is available only on Android");
}

JavaScope::JavaScope() {
    // If StartJvm throws, the static stays uninitialized and the next scope tries again. The
    // destructor does not run then, so no frame is popped that was not pushed.
    static JNIEnv* const mainThreadEnv = StartJvm();
    env = mainThreadEnv;
    env->PushLocalFrame(64);
}

void JavaScope::Check() const {
    const jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return;
    // JNI forbids most calls while an exception is pending, so it is cleared before toString is
    // called. toString may throw too, hence the second clearing.
    env->ExceptionClear();
    const jmethodID toString =
        env->GetMethodID(env->GetObjectClass(thrown), "toString", "()Ljava/lang/String;");
    const jobject text = env->CallObjectMethod(thrown, toString);
    env->ExceptionClear();
    throw Error(FromJava(text));
}

jclass JavaScope::FindClass(const std::string& dottedName) const {
    return Checked(env->FindClass(ReplaceAll(dottedName, ".", "/").c_str()));
}

std::string JavaScope::CallForText(jobject target, const char* name) const {
    return FromJava(Call(target, name, "()Ljava/lang/String;"));
}

std::vector<jobject> JavaScope::ElementsOf(jobject array) const {
    // A String[] passes as an Object[], but an int[] does not, since its elements are no objects.
    if (!env->IsInstanceOf(array, FindClass("[Ljava.lang.Object;")))
        throw Error("not a Java array of objects");
    const auto objects = static_cast<jobjectArray>(array);
    std::vector<jobject> elements(env->GetArrayLength(objects));
    for (jsize index = 0; jobject & element : elements)
        element = env->GetObjectArrayElement(objects, index++);
    return elements;
}

jstring JavaScope::ToJava(const std::string& text) const {
    const std::u16string units = ToUtf16(text);
    return Checked(
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
}

// The cast is unchecked: the object must be a java.lang.String or null.
std::string JavaScope::FromJava(jobject text) const { return TextOf(env, static_cast<jstring>(text)); }

}  // namespace veltrane::inline Engine
