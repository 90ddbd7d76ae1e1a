#pragma once

#include <string>
#include <vector>

#include "reflect/class_info.h"
#include "script/runtime/conversion.h"
#include "script/runtime/values.h"

// The way from a script into native code.
namespace veltrane::script {

class Runtime;

struct BoundOverload {
    BoundOverload(const Signature& signature, Thunk call);

    struct PlainParameter {
        Kind kind;
        const ClassInfo* type;
        void (*setObject)(void* value, Object* object);
    };
    static constexpr size_t mostPlainParameters = 8;

    const Signature* signature;
    Thunk call;
    // Whether every parameter is a number, a bool, an object pointer or a record without a destructor.
    // Arguments of exactly those kinds then need neither construction nor a second look.
    bool isPlain;
    PlainParameter plainParameters[mostPlainParameters];
};

// What stands behind one script function: a method or constructor with its overloads, or a property.
struct Member {
    Runtime& runtime;
    std::string name;        // as error texts give it
    const ClassInfo* owner;  // the class of `this`; null when there is none
    Destroyed destroyed = Destroyed::IsError;
    std::vector<BoundOverload> overloads;
    const PropertyInfo* property = nullptr;
    bool checksKinds = true;  // otherwise the number of arguments alone chooses the overload
};

// Each takes a Member as its data.
void CallMethod(const CallInfo& info);
void CallConstructor(const CallInfo& info);
void CallGetter(const CallInfo& info);
void CallSetter(const CallInfo& info);
void CallToString(const CallInfo& info);

// A native callback as a script function, and the way back: null when the function is not such a one.
v8::Local<v8::Function> WrapCallback(Runtime& runtime, const TypeInfo& type, const void* callback);
const void* UnwrapCallback(Runtime& runtime, const TypeInfo& type, v8::Local<v8::Function> function);

}  // namespace veltrane::script
