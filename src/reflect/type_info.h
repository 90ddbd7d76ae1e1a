#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "reflect/object.h"

// What the consumers of class descriptions read: layouts, copying, the script bridge and the typings.
// A value is an untyped pointer together with its TypeInfo. Classes describe themselves with class.h.
namespace veltrane {

// How a value is stored, which tells a consumer what its pointer may be cast to.
enum class Kind : uint8_t {
    Bool,
    Integer,  // of any width; also enumerations and char16_t
    Float,
    Double,
    Text,         // std::string
    Bytes,        // Bytes
    ArrayBuffer,  // ArrayBuffer
    Any,          // AnyValue
    Class,        // const ClassInfo*
    Object,       // a pointer, Ref or Handle
    Record,       // a described class that is copied by value
    List,         // std::vector
    Optional,     // std::optional, handled as a list of at most one
    Callback,
};

struct TypeInfo;

struct EnumInfo {
    struct Entry {
        std::string name;
        int64_t value;
    };

    std::string name;
    std::vector<Entry> entries;

    std::optional<int64_t> Find(std::string_view entryName) const;
    // The number as text when no entry has it.
    std::string NameOf(int64_t value) const;
};

struct Parameter {
    const TypeInfo* type = nullptr;  // null for the result of a function that has none
    bool required = false;           // an object or class taken by reference: none is an error
    bool out = false;                // the function writes it instead of reading it
};

struct Signature {
    Parameter result;
    std::span<const Parameter> parameters;
};

// Calls a function with one constructed value per parameter, which it may move from, and assigns the
// constructed `result`. `self` is an Object* for objects, the record for records, and unused for statics.
using Thunk = void (*)(void* self, void* const* arguments, void* result);

// A function from outside C++ that can stand behind a Callback of any signature.
class ForeignFunction : public Callable {
public:
    virtual void Invoke(const Signature& signature, void* const* arguments, void* result) = 0;
};

struct TypeInfo {
    Kind kind;
    uint32_t size;
    void (*construct)(void* memory);
    void (*destroy)(void* value);  // null when there is nothing to do

    // Integer
    bool isSigned = false;
    const EnumInfo& (*enumeration)() = nullptr;  // null unless it is a described enumeration

    // Object and Record
    const ClassInfo& (*classInfo)() = nullptr;

    // Record and Callback
    void (*assign)(void* value, const void* from) = nullptr;

    // Object. A destroyed one reads as null; the caller checks the class before setting.
    Object* (*getObject)(const void* value) = nullptr;
    void (*setObject)(void* value, Object* object) = nullptr;

    // List and Optional
    const TypeInfo* element = nullptr;
    size_t (*count)(const void* value) = nullptr;
    void* (*at)(void* value, size_t index) = nullptr;
    void (*resize)(void* value, size_t count) = nullptr;

    // Callback
    const Signature* signature = nullptr;
    const std::shared_ptr<Callable>& (*getTarget)(const void* value) = nullptr;
    void (*setTarget)(void* value, std::shared_ptr<ForeignFunction> function) = nullptr;
    Thunk call = nullptr;  // with the callback as `self`

    // For integers. Writing keeps the low bits; an unsigned 64-bit value passes through unchanged.
    int64_t ReadInteger(const void* value) const;
    void WriteInteger(void* value, int64_t number) const;
};

// Room for one default-constructed value of a type that is known only at run time.
class Value {
public:
    explicit Value(const TypeInfo& type) : type(type) {
        if (type.size > sizeof(local)) memory = operator new(type.size);
        type.construct(memory);
    }
    Value(const Value&) = delete;
    ~Value() {
        if (type.destroy) type.destroy(memory);
        if (memory != local) operator delete(memory);
    }

    void* Get() const { return memory; }

private:
    const TypeInfo& type;
    alignas(std::max_align_t) std::byte local[64];
    void* memory = local;
};

}  // namespace veltrane
