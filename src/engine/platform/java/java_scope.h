#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace veltrane::inline Engine {

// Throws unless the platform is Android, the only one with Java.
void RequireAndroid();

// One visit to the JVM, which the first one starts. The local references made meanwhile go with it.
// Private to this folder.
class JavaScope {
public:
    JavaScope();
    JavaScope(const JavaScope&) = delete;
    ~JavaScope() { env->PopLocalFrame(nullptr); }

    JNIEnv* operator->() const { return env; }

    // Turns a pending Java exception into an Error.
    void Check() const;
    template <class Result>
    Result Checked(Result result) const {
        Check();
        return result;
    }

    jclass FindClass(const std::string& dottedName) const;
    // Calls a method that returns an object.
    template <class... Args>
    jobject Call(jobject target, const char* name, const char* signature, Args... args) const {
        const jmethodID method = Checked(env->GetMethodID(env->GetObjectClass(target), name, signature));
        return Checked(env->CallObjectMethod(target, method, args...));
    }
    std::string CallForText(jobject target, const char* name) const;
    std::vector<jobject> ElementsOf(jobject array) const;

    jstring ToJava(const std::string& text) const;
    // Null gives the empty text.
    std::string FromJava(jobject text) const;

private:
    JNIEnv* env;
};

}  // namespace veltrane::inline Engine
