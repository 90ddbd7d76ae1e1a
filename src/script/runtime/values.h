#pragma once

#include <v8.h>

#include <string>
#include <string_view>

// V8's values and failures in the terms of the bridge. The headers of this folder are private to the module.
namespace veltrane::script {

using Local = v8::Local<v8::Value>;
using CallInfo = v8::FunctionCallbackInfo<v8::Value>;

// Unwinds native frames of the bridge while V8 holds a script exception.
struct ScriptThrew {};

// A script value that cannot become the native one asked for. Scripts get it as a TypeError.
struct BadValue {
    std::string reason;  // empty when the arguments as a whole fit no overload
};

template <class T>
v8::Local<T> Checked(v8::MaybeLocal<T> result) {
    if (result.IsEmpty()) throw ScriptThrew{};
    return result.ToLocalChecked();
}

template <class T>
T Checked(v8::Maybe<T> result) {
    if (result.IsNothing()) throw ScriptThrew{};
    return result.FromJust();
}

v8::Local<v8::String> NewText(v8::Isolate* isolate, std::string_view text);
// Quicker than a text as the key of a property.
v8::Local<v8::String> NewName(v8::Isolate* isolate, std::string_view name);
// As `String(value)` gives it.
std::string TextOf(v8::Isolate* isolate, Local value);
Local GetProperty(v8::Isolate* isolate, v8::Local<v8::Object> object, std::string_view name);

// V8's own tests for the two kinds below are calls into its library, which cost as much as the rest of a
// bound call. These read the tags through the inline part of its interface.
inline v8::internal::Address TaggedWord(Local value) {
    return *reinterpret_cast<const v8::internal::Address*>(*value);
}

inline bool ReadSmallInteger(Local value, int64_t& number) {
    using v8::internal::Internals;
    if (Internals::HasHeapObjectTag(TaggedWord(value))) return false;
    number = Internals::SmiValue(TaggedWord(value));
    return true;
}

inline bool IsMadeFromTemplate(Local value) {
    using v8::internal::Internals;
    if (!Internals::HasHeapObjectTag(TaggedWord(value))) return false;
    const int type = Internals::GetInstanceType(TaggedWord(value));
    return type >= Internals::kFirstJSApiObjectType && type <= Internals::kLastJSApiObjectType;
}

}  // namespace veltrane::script
