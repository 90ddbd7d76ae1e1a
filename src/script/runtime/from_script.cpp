/*
 * Turns the values that a script passes into native values of the types that parameters declare.
 * Accepts answers whether a value suits a parameter and converts nothing, while Reader::Read
 * converts and throws BadValue for what cannot be taken. Read recurses through lists, optionals
 * and the fields of records, so a nested value obeys the same rules as an argument. The objects
 * met on the way gather in a list for CheckObjectsAlive, which is complete only after the last
 * Read.
 */
#include "base/maths.h"
#include "script/runtime/calls.h"
#include "script/runtime/conversion.h"
#include "script/runtime/runtime.h"

namespace veltrane::script {
namespace {

// A sparse array can claim a length that no memory holds.
constexpr size_t longestList = 1 << 24;

[[noreturn]] void Expected(std::string_view what) { throw BadValue{"expected " + std::string(what)}; }

double ReadNumber(v8::Isolate* isolate, Local from) {
    if (from->IsNumber()) return from.As<v8::Number>()->Value();
    // Objects are refused before the conversion, which would run their own valueOf, and undefined
    // because it would become NaN. What is left converts as in the language: null gives 0 and the
    // text "12" gives 12.
    if (from->IsObject() || from->IsUndefined()) Expected("a number");
    return Checked(from->NumberValue(isolate->GetCurrentContext()));
}

// The parameter keeps the low bits, as a typed array would.
int64_t ReadInteger(v8::Isolate* isolate, Local from) {
    if (from->IsBigInt()) {
        bool fitsSigned = false, fitsUnsigned = false;
        const int64_t bits = from.As<v8::BigInt>()->Int64Value(&fitsSigned);
        from.As<v8::BigInt>()->Uint64Value(&fitsUnsigned);
        // Either fit will do, as both give the same 64 bits: 18446744073709551615n fits only the
        // unsigned range and comes back as -1, while 2n ** 64n fits neither and falls through to
        // the error.
        if (fitsSigned || fitsUnsigned) return bits;
    } else if (const double number = ReadNumber(isolate, from); number >= -0x1p63 && number < 0x1p64) {
        // Numbers from 2^63 up go through the unsigned type, since the signed one cannot hold
        // them. NaN fails both comparisons above and ends in the error.
        return number < 0 ? ToInt<int64_t>(number) : static_cast<int64_t>(ToInt<uint64_t>(number));
    }
    Expected("an integer, not " + TextOf(isolate, from));
}

std::string ReadText(v8::Isolate* isolate, Local from) {
    if (from->IsObject() || from->IsSymbol()) Expected("a text");
    return from->IsNullOrUndefined() ? "" : TextOf(isolate, from);
}

bool IsBytes(Local value) { return value->IsArrayBufferView() || value->IsArrayBuffer(); }

bool IsList(Local value) { return value->IsArray() || value->IsTypedArray(); }

bool IsPlainObject(Local value) { return value->IsObject() && !value->IsFunction() && !Instance::Of(value); }

bool IsInstanceOf(Local value, const ClassInfo& type) {
    const Instance* instance = Instance::Of(value);
    return instance && instance->IsA(type);
}

bool StandsForRecord(v8::Isolate* isolate, Local value, const ClassInfo& record) {
    if (!IsPlainObject(value)) return IsInstanceOf(value, record);
    const auto fields = ValueFields(record);
    // Every field must be there, though null counts as present: for a record of x and y, {x: 1, y:
    // null} passes and {x: 1} does not. Looking up a property can run a getter of the script.
    return !fields.empty() && std::ranges::none_of(fields, [&](const PropertyInfo* field) {
        return GetProperty(isolate, value.As<v8::Object>(), field->name)->IsUndefined();
    });
}

}  // namespace

// Stricter than Read, which also converts: the text "5" is not accepted for a Double, yet Read
// would make it 5.
bool Accepts(Runtime& runtime, const Parameter& parameter, Local value) {
    if (parameter.out) return IsPlainObject(value);
    const TypeInfo& type = *parameter.type;
    const bool none = value->IsNullOrUndefined();
    switch (type.kind) {
        case Kind::Bool: return value->IsBoolean();
        case Kind::Integer: return value->IsNumber() || (value->IsBigInt() && IsBigInteger(type));
        case Kind::Float:
        case Kind::Double: return value->IsNumber();
        case Kind::Text: return none || value->IsString();
        case Kind::Bytes:
        case Kind::ArrayBuffer: return none || IsBytes(value);
        case Kind::Any: return true;
        case Kind::Class: return none || runtime.classes.ClassOf(value);
        case Kind::Object: return none || IsInstanceOf(value, type.classInfo());
        case Kind::Record: return StandsForRecord(runtime.isolate, value, type.classInfo());
        case Kind::List: return none || IsList(value);
        case Kind::Optional: return none || Accepts(runtime, {type.element}, value);
        case Kind::Callback: return none || value->IsFunction();
    }
    return false;
}

// The memory at `to` must already hold a value of the parameter's type. Null or undefined for a
// list, a callback or an optional leaves that value as it was, and an out parameter is only
// checked, with nothing written.
void Reader::Read(Local from, const Parameter& parameter, void* to) {
    v8::Isolate* isolate = runtime.isolate;
    const TypeInfo& type = *parameter.type;
    if (parameter.out) {
        if (!IsPlainObject(from)) Expected("an object to take the value");
        return;
    }
    switch (type.kind) {
        case Kind::Bool: *static_cast<bool*>(to) = from->BooleanValue(isolate); break;
        case Kind::Integer: type.WriteInteger(to, ReadInteger(isolate, from)); break;
        case Kind::Float: *static_cast<float*>(to) = static_cast<float>(ReadNumber(isolate, from)); break;
        case Kind::Double: *static_cast<double*>(to) = ReadNumber(isolate, from); break;
        case Kind::Text: *static_cast<std::string*>(to) = ReadText(isolate, from); break;
        case Kind::Bytes: *static_cast<Bytes*>(to) = ReadBytes(from); break;
        case Kind::ArrayBuffer: *static_cast<ArrayBuffer*>(to) = {ReadBytes(from)}; break;
        case Kind::Any: *static_cast<AnyValue*>(to) = ReadAny(from); break;
        case Kind::Object: type.setObject(to, ReadObject(from, type.classInfo(), parameter.required)); break;
        case Kind::Record: ReadRecord(from, type, to); break;
        case Kind::List: ReadList(from, type, to); break;
        case Kind::Callback: ReadCallback(from, type, to); break;
        case Kind::Class: {
            const ClassInfo* named = runtime.classes.ClassOf(from);
            if (!named && (parameter.required || !from->IsNullOrUndefined())) Expected("a native class");
            *static_cast<const ClassInfo**>(to) = named;
            break;
        }
        case Kind::Optional:
            if (from->IsNullOrUndefined()) break;
            // An optional is handled as a list of at most one element, which must exist before it
            // has an address to read into.
            type.resize(to, 1);
            Read(from, {type.element}, type.at(to, 0));
            break;
    }
}

void Reader::CheckObjectsAlive() const {
    // Reading a later argument can run script code, such as a getter, that destroys an object read
    // earlier, so the check in ReadObject alone is not enough.
    for (const Ref<Object>& object : objects) {
        if (!object) throw BadValue{"an argument has been destroyed"};
    }
}

Object* Reader::ReadObject(Local from, const ClassInfo& type, bool required) {
    if (!required && from->IsNullOrUndefined()) return nullptr;
    if (!IsInstanceOf(from, type)) Expected("an instance of " + type.name);
    Object* object = Instance::Of(from)->object.Get();
    // The wrapper can outlive its object, so the class test above also passes for one that is
    // gone. That yields null only where the parameter is not required and the reader does not
    // treat it as an error.
    if (object) {
        objects.emplace_back(object);
    } else if (required || destroyed == Destroyed::IsError) {
        throw BadValue{"the " + type.name + " has been destroyed"};
    }
    return object;
}

void Reader::ReadRecord(Local from, const TypeInfo& type, void* to) {
    const ClassInfo& record = type.classInfo();
    if (!StandsForRecord(runtime.isolate, from, record)) Expected("an instance of " + record.name);
    if (const Instance* instance = Instance::Of(from)) return type.assign(to, instance->Self());
    for (const PropertyInfo* field : ValueFields(record)) {
        const Value value(*field->type);
        Read(GetProperty(runtime.isolate, from.As<v8::Object>(), field->name), {field->type, field->required},
             value.Get());
        field->set(to, value.Get());
    }
}

void Reader::ReadList(Local from, const TypeInfo& type, void* to) {
    if (from->IsNullOrUndefined()) return;
    if (!IsList(from)) Expected("an array");
    const size_t count =
        from->IsArray() ? from.As<v8::Array>()->Length() : from.As<v8::TypedArray>()->Length();
    // Tested before the resize, because new Array(4000000000) has that length without holding
    // anything. A list of exactly 16777216 elements still passes.
    if (count > longestList) throw BadValue{"the array is too long"};
    type.resize(to, count);
    const auto context = runtime.isolate->GetCurrentContext();
    for (uint32_t index = 0; index < count; ++index) {
        Read(Checked(from.As<v8::Object>()->Get(context, index)), {type.element}, type.at(to, index));
    }
}

void Reader::ReadCallback(Local from, const TypeInfo& type, void* to) {
    if (from->IsNullOrUndefined()) return;
    if (!from->IsFunction()) Expected("a function");
    // A function that stands for a native callback gives that callback back, so no delegate is
    // made for it.
    if (const void* native = UnwrapCallback(runtime, type, from.As<v8::Function>()))
        return type.assign(to, native);
    type.setTarget(to, runtime.delegates.For(from.As<v8::Function>()));
}

Bytes Reader::ReadBytes(Local from) {
    if (from->IsNullOrUndefined()) return {};
    if (!IsBytes(from)) Expected("a byte array");
    const bool isView = from->IsArrayBufferView();
    const auto view = from.As<v8::ArrayBufferView>();
    const auto buffer = isView ? view->Buffer() : from.As<v8::ArrayBuffer>();
    // A detached buffer reports a length of 0, so only here must it be told from one that is
    // merely empty.
    if (buffer->ByteLength() == 0) {
        if (runtime.IsDetached(buffer)) throw BadValue{"the buffer is detached"};
        return Bytes(0);
    }
    const std::shared_ptr<v8::BackingStore> store = buffer->GetBackingStore();
    const std::span memory(static_cast<uint8_t*>(store->Data()), buffer->ByteLength());
    // The bytes are shared with the script, not copied, and the store is passed along to keep them
    // alive. A view at offset 4 with length 8 gives bytes 4 to 11 of its buffer.
    return {store, isView ? memory.subspan(view->ByteOffset(), view->ByteLength()) : memory};
}

AnyValue Reader::ReadAny(Local from) {
    if (from->IsNullOrUndefined()) return {};
    if (from->IsBoolean()) return {from->IsTrue()};
    if (from->IsNumber()) return {from.As<v8::Number>()->Value()};
    if (from->IsBigInt()) {
        bool fits = false;
        const int64_t number = from.As<v8::BigInt>()->Int64Value(&fits);
        if (fits) return {number};
    }
    const Instance* instance = Instance::Of(from);
    // Records and callbacks have no address, so IsObject is false for them and they end as text,
    // as does a BigInt beyond the signed 64-bit range.
    if (instance && instance->IsObject()) return {Ref<Object>(instance->object.Get())};
    return {TextOf(runtime.isolate, from)};
}

}  // namespace veltrane::script
