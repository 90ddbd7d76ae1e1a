#pragma once

#include <string>
#include <vector>

#include "reflect/any_value.h"

class _jobject;

// The platform's Java layer, for the main thread. The first use starts a JVM on the install's class path,
// and throws on any platform but Android. A Java exception or a missing member throws too.
namespace veltrane::inline Engine {

class JavaObject : public Object {
public:
    static void Describe(Class<JavaObject>& type);

    // Takes a reference of its own.
    explicit JavaObject(_jobject* object);
    ~JavaObject() override;

    // Calls the first public method of that name that the arguments fit. Booleans, numbers and texts
    // come back as such, a long as a big integer, and anything else as a JavaObject.
    AnyValue Call(const std::string& methodName, const std::vector<AnyValue>& arguments = {}) const;
    // For an array of objects.
    std::vector<AnyValue> GetElements() const;
    std::string ToString() const override;

    _jobject* GetReference() const { return reference; }

private:
    _jobject* reference;
};

class JavaClass final : public JavaObject {
public:
    static void Describe(Class<JavaClass>& type);

    // By its name with dots.
    static Ref<JavaClass> Open(const std::string& name);
    // The install's activity class. Its static field "currentActivity" holds the activity, and it may
    // declare `static native void sendMessage(String object, String method, String text)`, which calls a
    // method of a scene object in the next frame.
    static std::string GetActivityClassName();

    using JavaObject::JavaObject;

    // For a field that holds an object or a text.
    AnyValue GetStatic(const std::string& fieldName) const;
    AnyValue CallStatic(const std::string& methodName, const std::vector<AnyValue>& arguments = {}) const;
};

// The object in a result; empty for null. Throws for a value of another kind.
Ref<JavaObject> AsJavaObject(const AnyValue& value);

}  // namespace veltrane::inline Engine
