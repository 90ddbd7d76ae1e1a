#include "engine/platform/java/java_object.h"

#include "engine/content/player_settings.h"
#include "engine/platform/java/java_scope.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Java's reflection takes and gives primitives in boxes.
struct Box {
    const char* primitive;
    const char* wrapper;
    char code;
};
constexpr Box boxes[] = {{"boolean", "java.lang.Boolean", 'Z'}, {"byte", "java.lang.Byte", 'B'},
                         {"short", "java.lang.Short", 'S'},     {"int", "java.lang.Integer", 'I'},
                         {"long", "java.lang.Long", 'J'},       {"float", "java.lang.Float", 'F'},
                         {"double", "java.lang.Double", 'D'}};

const Box& BoxFor(char code) { return *std::ranges::find(boxes, code, &Box::code); }

jobject Wrap(const JavaScope& java, const Box& box, jvalue value) {
    const jclass wrapper = java.FindClass(box.wrapper);
    const std::string signature = std::string("(") + box.code + ")V";
    return java.Checked(
        java->NewObjectA(wrapper, java->GetMethodID(wrapper, "<init>", signature.c_str()), &value));
}

jobject WrapNumber(const JavaScope& java, const Box& box, double number, int64_t whole) {
    switch (box.code) {
        case 'B': return Wrap(java, box, {.b = static_cast<jbyte>(whole)});
        case 'S': return Wrap(java, box, {.s = static_cast<jshort>(whole)});
        case 'I': return Wrap(java, box, {.i = static_cast<jint>(whole)});
        case 'J': return Wrap(java, box, {.j = whole});
        case 'F': return Wrap(java, box, {.f = static_cast<jfloat>(number)});
        default: return Wrap(java, BoxFor('D'), {.d = number});
    }
}

// The argument as a parameter of that type, or nothing when it does not fit.
std::optional<jobject> ToParameter(const JavaScope& java, const AnyValue& argument, jobject parameterType) {
    const std::string typeName = java.CallForText(parameterType, "getName");
    const Box* primitive = std::ranges::find(boxes, typeName, &Box::primitive);
    const bool isPrimitive = primitive != std::end(boxes);

    jobject converted = nullptr;
    if (const auto* flag = std::get_if<bool>(&argument.value)) {
        converted = Wrap(java, BoxFor('Z'), {.z = *flag});
    } else if (const auto* number = std::get_if<double>(&argument.value)) {
        const Box& natural = BoxFor(*number == ToInt(*number) ? 'I' : 'D');
        converted = WrapNumber(java, isPrimitive ? *primitive : natural, *number, ToInt<int64_t>(*number));
    } else if (const auto* big = std::get_if<int64_t>(&argument.value)) {
        converted = WrapNumber(java, BoxFor('J'), 0, *big);
    } else if (const auto* text = std::get_if<std::string>(&argument.value)) {
        converted = java.ToJava(*text);
    } else if (const Ref<JavaObject> object = AsJavaObject(argument)) {
        converted = object->GetReference();
    }

    const jclass wanted =
        isPrimitive ? java.FindClass(primitive->wrapper) : static_cast<jclass>(parameterType);
    if (converted ? !java->IsInstanceOf(converted, wanted) : isPrimitive) return std::nullopt;
    return converted;
}

AnyValue FromResult(const JavaScope& java, jobject result) {
    if (!result) return {};
    const auto is = [&](const char* name) { return java->IsInstanceOf(result, java.FindClass(name)); };
    const auto method = [&](const char* name, const char* signature) {
        return java->GetMethodID(java->GetObjectClass(result), name, signature);
    };
    if (is("java.lang.String")) return {java.FromJava(result)};
    if (is("java.lang.Boolean"))
        return {bool(java->CallBooleanMethod(result, method("booleanValue", "()Z")))};
    if (is("java.lang.Long")) return {int64_t{java->CallLongMethod(result, method("longValue", "()J"))}};
    if (is("java.lang.Number"))
        return {java.Checked(java->CallDoubleMethod(result, method("doubleValue", "()D")))};
    return {Make<JavaObject>(result)};
}

// Null when the arguments do not fit the method.
jobjectArray ArgumentsFor(const JavaScope& java, jobject method, const std::vector<AnyValue>& arguments) {
    const auto types = java.ElementsOf(java.Call(method, "getParameterTypes", "()[Ljava/lang/Class;"));
    if (types.size() != arguments.size()) return nullptr;
    const auto count = static_cast<jsize>(types.size());
    const jobjectArray array =
        java.Checked(java->NewObjectArray(count, java.FindClass("java.lang.Object"), nullptr));
    for (jsize index = 0; index < count; ++index) {
        const auto parameter = ToParameter(java, arguments[index], types[index]);
        if (!parameter) return nullptr;
        java->SetObjectArrayElement(array, index, *parameter);
    }
    return array;
}

AnyValue Invoke(const JavaScope& java, jobject method, jobject target, jobjectArray arguments) {
    const jclass reflected = java->GetObjectClass(method);
    // A public method of a class that is not public needs this.
    java->CallBooleanMethod(method, java->GetMethodID(reflected, "trySetAccessible", "()Z"));
    const jmethodID invoke =
        java->GetMethodID(reflected, "invoke", "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;");
    const jobject result = java->CallObjectMethod(method, invoke, target, arguments);

    // Reflection wraps what the method throws; the cause is the news.
    if (const jthrowable thrown = java->ExceptionOccurred()) {
        java->ExceptionClear();
        const jobject cause = java.Call(thrown, "getCause", "()Ljava/lang/Throwable;");
        throw Error(java.CallForText(cause ? cause : thrown, "toString"));
    }
    return FromResult(java, result);
}

// A static method when there is no target.
AnyValue CallByName(const JavaScope& java, jobject type, jobject target, const std::string& name,
                    const std::vector<AnyValue>& arguments) {
    for (const jobject method :
         java.ElementsOf(java.Call(type, "getMethods", "()[Ljava/lang/reflect/Method;"))) {
        if (java.CallForText(method, "getName") != name) continue;
        if (const jobjectArray fitting = ArgumentsFor(java, method, arguments))
            return Invoke(java, method, target, fitting);
    }
    throw Error(java.CallForText(type, "getName") + " has no method " + name + " for these arguments");
}

}  // namespace

void JavaObject::Describe(Class<JavaObject>& type) {
    type.Method<&JavaObject::Call>("Call");
    type.Method<&JavaObject::ToString>("ToString");
}

JavaObject::JavaObject(_jobject* object) : reference(JavaScope()->NewGlobalRef(object)) {}

JavaObject::~JavaObject() { JavaScope()->DeleteGlobalRef(reference); }

AnyValue JavaObject::Call(const std::string& methodName, const std::vector<AnyValue>& arguments) const {
    const JavaScope java;
    return CallByName(java, java->GetObjectClass(reference), reference, methodName, arguments);
}

std::vector<AnyValue> JavaObject::GetElements() const {
    const JavaScope java;
    std::vector<AnyValue> elements;
    for (const jobject element : java.ElementsOf(reference)) elements.push_back(FromResult(java, element));
    return elements;
}

std::string JavaObject::ToString() const { return JavaScope().CallForText(reference, "toString"); }

void JavaClass::Describe(Class<JavaClass>& type) {
    type.Base<JavaObject>();
    type.Factory<&Open>();
    type.Method<&JavaClass::GetStatic>("GetStatic");
    type.Method<&JavaClass::CallStatic>("CallStatic");
}

Ref<JavaClass> JavaClass::Open(const std::string& name) {
    return Make<JavaClass>(JavaScope().FindClass(name));
}

std::string JavaClass::GetActivityClassName() { return PlayerSettings::Current().java.activityClass; }

AnyValue JavaClass::GetStatic(const std::string& fieldName) const {
    const JavaScope java;
    const jobject field = java.Call(GetReference(), "getField",
                                    "(Ljava/lang/String;)Ljava/lang/reflect/Field;", java.ToJava(fieldName));
    return FromResult(java, java.Call(field, "get", "(Ljava/lang/Object;)Ljava/lang/Object;", jobject{}));
}

AnyValue JavaClass::CallStatic(const std::string& methodName, const std::vector<AnyValue>& arguments) const {
    return CallByName(JavaScope(), GetReference(), nullptr, methodName, arguments);
}

Ref<JavaObject> AsJavaObject(const AnyValue& value) {
    if (std::holds_alternative<std::monostate>(value.value)) return nullptr;
    const auto* object = std::get_if<Ref<Object>>(&value.value);
    auto* javaObject = object ? dynamic_cast<JavaObject*>(object->Get()) : nullptr;
    if (!javaObject) throw Error(value.ToString() + " is not a Java object");
    return javaObject;
}

}  // namespace veltrane::inline Engine
