/*
 * Makes script strings from native text and native text from script values, and reads properties,
 * turning V8's empty results into ScriptThrew through Checked.
 */
#include "script/runtime/values.h"

#include "base/error.h"

namespace veltrane::script {
namespace {

v8::Local<v8::String> NewString(v8::Isolate* isolate, std::string_view text, v8::NewStringType type) {
    // Tested before the cast to int, which a larger size would not fit. UTF-8 never has fewer
    // bytes than the string has units, so the test errs on the strict side.
    if (text.size() > v8::String::kMaxLength) throw Error("the text is too long for a script");
    return Checked(v8::String::NewFromUtf8(isolate, text.data(), type, static_cast<int>(text.size())));
}

}  // namespace

v8::Local<v8::String> NewText(v8::Isolate* isolate, std::string_view text) {
    return NewString(isolate, text, v8::NewStringType::kNormal);
}

v8::Local<v8::String> NewName(v8::Isolate* isolate, std::string_view name) {
    return NewString(isolate, name, v8::NewStringType::kInternalized);
}

std::string TextOf(v8::Isolate* isolate, Local value) {
    const auto context = isolate->GetCurrentContext();
    // ToString throws for a symbol, so a symbol is described instead, as in "Symbol(id)".
    const auto string =
        Checked(value->IsSymbol() ? value->ToDetailString(context) : value->ToString(context));
    std::string text(string->Utf8Length(isolate), '\0');
    string->WriteUtf8(isolate, text.data(), static_cast<int>(text.size()), nullptr,
                      v8::String::NO_NULL_TERMINATION | v8::String::REPLACE_INVALID_UTF8);
    return text;
}

Local GetProperty(v8::Isolate* isolate, v8::Local<v8::Object> object, std::string_view name) {
    return Checked(object->Get(isolate->GetCurrentContext(), NewName(isolate, name)));
}

}  // namespace veltrane::script
