/*
 * Calls Java methods and reads static Java fields by name through Java's reflection, converting
 * values between AnyValue and JNI. CallByName does the shared work: it goes through the public
 * methods of a class, lets ToParameters test the arguments against a candidate, and hands the
 * first fit to Invoke, which turns an object result back with FromObject. Local references made on
 * the way end with the surrounding JavaScope, so what must outlive it is held by a JavaObject
 * through a global reference.
 */
#include "engine/platform/java/java_object.h"

#include "engine/content/player_settings.h"
#include "engine/platform/java/java_scope.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// The type is a primitive's name as Class.getName gives it. A bool fits boolean alone and an
// int64_t long alone, while a double may become any numeric type. A double 3 for "int" gives
// jvalue.i = 3, but an int64_t 3 for "int" finds no double and gives nothing.
std::optional<jvalue> ToPrimitive(const AnyValue& argument, std::string_view type) {
    if (const auto* flag = std::get_if<bool>(&argument.value); flag && type == "boolean")
        return jvalue{.z = *flag};
    if (const auto* big = std::get_if<int64_t>(&argument.value); big && type == "long")
        return jvalue{.j = *big};
    const auto* number = std::get_if<double>(&argument.value);
    if (!number) return std::nullopt;
    if (type == "byte") return jvalue{.b = ToInt<jbyte>(*number)};
    if (type == "char") return jvalue{.c = ToInt<jchar>(*number)};
    if (type == "short") return jvalue{.s = ToInt<jshort>(*number)};
    if (type == "int") return jvalue{.i = ToInt<jint>(*number)};
    if (type == "long") return jvalue{.j = ToInt<jlong>(*number)};
    if (type == "float") return jvalue{.f = static_cast<jfloat>(*number)};
    if (type == "double") return jvalue{.d = *number};
    return std::nullopt;
}

// The argument as a parameter of that type, or nothing when it does not fit.
std::optional<jvalue> ToParameter(const JavaScope& java, const AnyValue& argument, jclass type) {
    // The class of a primitive, such as int.class, is not assignable to Object, which tells it
    // from class and array types.
    if (!java->IsAssignableFrom(type, java.FindClass("java.lang.Object"))) {
        return ToPrimitive(argument, java.CallForText(type, "getName"));
    }
    jobject object = nullptr;
    if (const auto* text = std::get_if<std::string>(&argument.value)) {
        object = java.ToJava(*text);
    } else if (std::holds_alternative<Ref<Object>>(argument.value)) {
        object = AsJavaObject(argument)->GetReference();
    } else if (!std::holds_alternative<std::monostate>(argument.value)) {
        return std::nullopt;
    }
    // JNI counts null as an instance of every class, so an empty argument fits a parameter of any
    // reference type.
    return java->IsInstanceOf(object, type) ? std::optional(jvalue{.l = object}) : std::nullopt;
}

// Nothing when the arguments do not fit the method.
std::optional<std::vector<jvalue>> ToParameters(const JavaScope& java, jobject method,
                                                const std::vector<AnyValue>& arguments) {
    const auto types = java.ElementsOf(java.Call(method, "getParameterTypes", "()[Ljava/lang/Class;"));
    if (types.size() != arguments.size()) return std::nullopt;
    std::vector<jvalue> parameters;
    for (size_t index = 0; index < types.size(); ++index) {
        const auto parameter = ToParameter(java, arguments[index], static_cast<jclass>(types[index]));
        if (!parameter) return std::nullopt;
        parameters.push_back(*parameter);
    }
    return parameters;
}

// Java null becomes the empty value. Objects other than a String, boxed numbers among them, are
// wrapped, and their global reference lets them leave the scope.
AnyValue FromObject(const JavaScope& java, jobject object) {
    if (!object) return {};
    if (java->IsInstanceOf(object, java.FindClass("java.lang.String"))) return {java.FromJava(object)};
    return {Make<JavaObject>(object)};
}

bool IsStatic(const JavaScope& java, jobject member) {
    // Modifier.STATIC in Java. A public static member has modifiers 1 + 8 = 9, and 9 & 8 is not
    // zero; a plain public one has 1, which gives zero.
    constexpr jint staticBit = 8;
    const jmethodID getModifiers = java->GetMethodID(java->GetObjectClass(member), "getModifiers", "()I");
    return java.Checked(java->CallIntMethod(member, getModifiers)) & staticBit;
}

// A static method of `type` when there is no target.
AnyValue Invoke(const JavaScope& java, jobject method, jclass type, jobject target,
                const jvalue* parameters) {
    const jmethodID id = java->FromReflectedMethod(method);
    const auto call = [&](auto onTarget, auto onType) {
        JNIEnv* env = java.operator->();
        return target ? (env->*onTarget)(target, id, parameters) : (env->*onType)(type, id, parameters);
    };
    // A double holds every byte, char, short, int and float exactly, but not every long, such as
    // 2^53 + 1, so long has its own branch with int64_t.
    const auto number = [&](auto onTarget, auto onType) {
        return AnyValue{static_cast<double>(java.Checked(call(onTarget, onType)))};
    };

    using J = JNIEnv;
    const std::string result =
        java.CallForText(java.Call(method, "getReturnType", "()Ljava/lang/Class;"), "getName");
    if (result == "boolean")
        return {java.Checked(call(&J::CallBooleanMethodA, &J::CallStaticBooleanMethodA)) != 0};
    if (result == "long")
        return {int64_t{java.Checked(call(&J::CallLongMethodA, &J::CallStaticLongMethodA))}};
    if (result == "byte") return number(&J::CallByteMethodA, &J::CallStaticByteMethodA);
    if (result == "char") return number(&J::CallCharMethodA, &J::CallStaticCharMethodA);
    if (result == "short") return number(&J::CallShortMethodA, &J::CallStaticShortMethodA);
    if (result == "int") return number(&J::CallIntMethodA, &J::CallStaticIntMethodA);
    if (result == "float") return number(&J::CallFloatMethodA, &J::CallStaticFloatMethodA);
    if (result == "double") return number(&J::CallDoubleMethodA, &J::CallStaticDoubleMethodA);
    if (result != "void")
        return FromObject(java, java.Checked(call(&J::CallObjectMethodA, &J::CallStaticObjectMethodA)));
    call(&J::CallVoidMethodA, &J::CallStaticVoidMethodA);
    return java.Checked(AnyValue());
}

AnyValue CallByName(const JavaScope& java, jclass type, jobject target, const std::string& name,
                    const std::vector<AnyValue>& arguments) {
    for (const jobject method :
         java.ElementsOf(java.Call(type, "getMethods", "()[Ljava/lang/reflect/Method;"))) {
        // Without a target, !target is true and instance methods are skipped; with one, static
        // methods are.
        if (java.CallForText(method, "getName") != name || IsStatic(java, method) != !target) continue;
        // The first fit ends the search, and Java promises no order for getMethods. A double
        // argument fits both f(int) and f(double), so the one listed first is called.
        if (const auto parameters = ToParameters(java, method, arguments)) {
            return Invoke(java, method, type, target, parameters->data());
        }
    }
    throw Error(java.CallForText(type, "getName") + " has no method " + name + " for these arguments");
}

}  // namespace

void JavaObject::Describe(Class<JavaObject>& type) {
    type.Method<&JavaObject::Call>("Call", {"methodName", "args"});
    type.Method<&JavaObject::ToString>("ToString");
}

// The given reference may be a local one that ends with its caller's frame, so a global one is
// made. The temporary scope pushes a frame of its own, in which references from outer frames stay
// valid.
JavaObject::JavaObject(_jobject* object) : reference(JavaScope()->NewGlobalRef(object)) {}

JavaObject::~JavaObject() { JavaScope()->DeleteGlobalRef(reference); }

AnyValue JavaObject::Call(const std::string& methodName, const std::vector<AnyValue>& arguments) const {
    const JavaScope java;
    return CallByName(java, java->GetObjectClass(reference), reference, methodName, arguments);
}

std::vector<AnyValue> JavaObject::GetElements() const {
    const JavaScope java;
    std::vector<AnyValue> elements;
    for (const jobject element : java.ElementsOf(reference)) elements.push_back(FromObject(java, element));
    return elements;
}

std::string JavaObject::ToString() const { return JavaScope().CallForText(reference, "toString"); }

void JavaClass::Describe(Class<JavaClass>& type) {
    type.Base<JavaObject>();
    type.Factory<&Open>({"className"});
    type.Method<&JavaClass::GetStatic>("GetStatic", {"fieldName"});
    type.Method<&JavaClass::CallStatic>("CallStatic", {"methodName", "args"});
}

Ref<JavaClass> JavaClass::Open(const std::string& name) {
    // Not only before the JVM starts: a test program changes the platform between cases.
    RequireAndroid();
    // The class is held as a java.lang.Class object. Call on a JavaClass therefore reaches methods
    // of java.lang.Class, such as getName, while CallStatic reaches the static ones of the class
    // itself.
    return Make<JavaClass>(JavaScope().FindClass(name));
}

std::string JavaClass::GetActivityClassName() { return PlayerSettings::Current().java.activityClass; }

AnyValue JavaClass::GetStatic(const std::string& fieldName) const {
    const JavaScope java;
    const jobject field = java.Call(GetReference(), "getField",
                                    "(Ljava/lang/String;)Ljava/lang/reflect/Field;", java.ToJava(fieldName));
    const auto type = static_cast<jclass>(java.Call(field, "getType", "()Ljava/lang/Class;"));
    // GetStaticObjectField needs a static field of a reference type, so both conditions come
    // first. A static int is refused because int is not assignable to Object.
    if (!IsStatic(java, field) || !java->IsAssignableFrom(type, java.FindClass("java.lang.Object"))) {
        throw Error(fieldName + " is not a static field that holds an object");
    }
    const jfieldID id = java.Checked(java->FromReflectedField(field));
    return FromObject(java, java->GetStaticObjectField(static_cast<jclass>(GetReference()), id));
}

AnyValue JavaClass::CallStatic(const std::string& methodName, const std::vector<AnyValue>& arguments) const {
    // The temporary scope lasts until the end of the full expression, so its local references hold
    // through the whole call. The null target selects static methods.
    return CallByName(JavaScope(), static_cast<jclass>(GetReference()), nullptr, methodName, arguments);
}

Ref<JavaObject> AsJavaObject(const AnyValue& value) {
    if (std::holds_alternative<std::monostate>(value.value)) return nullptr;
    const auto* object = std::get_if<Ref<Object>>(&value.value);
    // dynamic_cast gives null for a null pointer, so another kind of value, an empty Ref and an
    // object of another class all end in the same Error.
    auto* javaObject = object ? dynamic_cast<JavaObject*>(object->Get()) : nullptr;
    if (!javaObject) throw Error(value.ToString() + " is not a Java object");
    return javaObject;
}

}  // namespace veltrane::inline Engine
