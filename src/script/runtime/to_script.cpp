/*
 * Turns native values into script values. The second ToScript picks a conversion by the kind in
 * the TypeInfo and comes back to itself for what lists and optionals hold. Objects go to the first
 * ToScript, which reuses the wrapper that runtime.instances has for them. Null objects, callbacks
 * without a target and empty optionals end as script null. The results are local handles, so the
 * caller needs an open handle scope and an entered context.
 */
#include "script/runtime/calls.h"
#include "script/runtime/conversion.h"
#include "script/runtime/runtime.h"

namespace veltrane::script {
namespace {

Local IntegerToScript(v8::Isolate* isolate, const TypeInfo& type, int64_t number) {
    if (!IsBigInteger(type)) return v8::Number::New(isolate, static_cast<double>(number));
    // An unsigned 64-bit value arrives in a signed integer, so -1 here must become
    // 18446744073709551615, which NewFromUnsigned gives and New would not.
    return type.isSigned ? v8::BigInt::New(isolate, number) : v8::BigInt::NewFromUnsigned(isolate, number);
}

v8::Local<v8::ArrayBuffer> ShareBytes(v8::Isolate* isolate, const Bytes& bytes) {
    if (bytes.empty()) return v8::ArrayBuffer::New(isolate, 0);
    const auto release = [](void*, size_t, void* kept) { delete static_cast<Bytes*>(kept); };
    // The buffer points straight at the memory of `bytes` instead of copying it. The Bytes made
    // here goes along as data for the deleter and lives until V8 drops the store, when release
    // deletes it.
    return v8::ArrayBuffer::New(
        isolate, v8::ArrayBuffer::NewBackingStore(bytes.data(), bytes.size(), release, new Bytes(bytes)));
}

Local AnyToScript(Runtime& runtime, const AnyValue& any) {
    struct Visitor {
        Runtime& runtime;

        Local operator()(std::monostate) const { return v8::Null(runtime.isolate); }
        Local operator()(bool flag) const { return v8::Boolean::New(runtime.isolate, flag); }
        Local operator()(double number) const { return v8::Number::New(runtime.isolate, number); }
        // A 64-bit integer in an AnyValue becomes a BigInt whatever its size, so 5 arrives as 5n,
        // while a double 5 arrives as 5.
        Local operator()(int64_t number) const { return v8::BigInt::New(runtime.isolate, number); }
        Local operator()(const std::string& text) const { return NewText(runtime.isolate, text); }
        Local operator()(const Ref<Object>& object) const { return ToScript(runtime, object.Get()); }
    };
    return std::visit(Visitor{runtime}, any.value);
}

Local ListToScript(Runtime& runtime, const TypeInfo& type, void* list) {
    std::vector<Local> elements(type.count(list));
    for (size_t index = 0; index < elements.size(); ++index) {
        elements[index] = ToScript(runtime, *type.element, type.at(list, index));
    }
    // The array is made only when all elements are converted, so a throw on the way leaves no
    // half-filled one.
    return v8::Array::New(runtime.isolate, elements.data(), elements.size());
}

Local CallbackToScript(Runtime& runtime, const TypeInfo& type, const void* callback) {
    const auto& target = type.getTarget(callback);
    if (!target) return v8::Null(runtime.isolate);
    const auto function = runtime.delegates.FunctionOf(*target);
    // A callback for which delegates knows a script function goes back as that function, not as a
    // wrapper around it.
    return function.IsEmpty() ? WrapCallback(runtime, type, callback) : function;
}

}  // namespace

Local ToScript(Runtime& runtime, Object* object) {
    if (!object) return v8::Null(runtime.isolate);
    auto wrapper = runtime.instances.Find(*object);
    if (wrapper.IsEmpty()) {
        wrapper = runtime.classes.NewWrapper(runtime.types.SeenAs(object->GetClass()));
        // Bound at once, so that the next conversion of this object finds the same wrapper and
        // scripts can compare objects with ===.
        runtime.instances.BindObject(wrapper, *object);
    }
    return wrapper;
}

Local ToScript(Runtime& runtime, const TypeInfo& type, void* value) {
    v8::Isolate* isolate = runtime.isolate;
    switch (type.kind) {
        case Kind::Bool: return v8::Boolean::New(isolate, *static_cast<bool*>(value));
        case Kind::Integer: return IntegerToScript(isolate, type, type.ReadInteger(value));
        case Kind::Float: return v8::Number::New(isolate, *static_cast<float*>(value));
        case Kind::Double: return v8::Number::New(isolate, *static_cast<double*>(value));
        case Kind::Text: return NewText(isolate, *static_cast<std::string*>(value));
        case Kind::Any: return AnyToScript(runtime, *static_cast<AnyValue*>(value));
        case Kind::Object: return ToScript(runtime, type.getObject(value));
        case Kind::List: return ListToScript(runtime, type, value);
        case Kind::Callback: return CallbackToScript(runtime, type, value);
        case Kind::Bytes:
            // Bytes that test false become null. Empty ones that test true still give an array of
            // length 0.
            if (const Bytes& bytes = *static_cast<Bytes*>(value)) {
                return v8::Uint8Array::New(ShareBytes(isolate, bytes), 0, bytes.size());
            }
            break;
        case Kind::ArrayBuffer:
            if (const Bytes& bytes = *static_cast<ArrayBuffer*>(value)) return ShareBytes(isolate, bytes);
            break;
        case Kind::Class:
            if (const ClassInfo* named = *static_cast<const ClassInfo**>(value)) {
                return runtime.classes.ConstructorOf(runtime.types.SeenAs(*named));
            }
            break;
        case Kind::Optional:
            if (type.count(value)) return ToScript(runtime, *type.element, type.at(value, 0));
            break;
        case Kind::Record: {
            const auto wrapper = runtime.classes.NewWrapper(type.classInfo());
            // Unlike an object, a record gets a new wrapper with its own copy at each conversion.
            runtime.instances.BindCopy(wrapper, type, value);
            return wrapper;
        }
    }
    return v8::Null(isolate);
}

}  // namespace veltrane::script
