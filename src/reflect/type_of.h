/*
 * Builds the constant tables through which untyped code handles C++ values and calls C++
 * functions. MakeTypeInfo picks a Kind for a type and fills in the operations that go with it.
 * Passing decides how one parameter or result is stored and converted, and Calling joins these
 * into a Signature, a call from untyped arguments, and the opposite path from a Callback to a
 * ForeignFunction. The tables refer to one another by address, so a list leads to its element type
 * and a signature to its parameter types.
 */
#pragma once

#include <new>
#include <tuple>
#include <type_traits>

#include "base/bytes.h"
#include "reflect/any_value.h"
#include "reflect/class_info.h"

// Derives a TypeInfo from a C++ type, and a Signature and Thunk from a C++ function.
namespace veltrane {

// A TypeInfo keeps the address of this function, not the ClassInfo itself, so the table can be a
// compile-time constant and the description is fetched when asked for.
template <class T>
const ClassInfo& ClassOf();
template <class E>
const EnumInfo& EnumOf();

namespace detail {

// Declared ahead because typeOf needs it, while its own body needs typeOf for the elements of
// lists and optionals.
template <class T>
constexpr TypeInfo MakeTypeInfo();

}  // namespace detail

// A single object per type that lasts for the whole run, so Parameter::type and TypeInfo::element
// can point at it.
template <class T>
inline constexpr TypeInfo typeOf = detail::MakeTypeInfo<T>();

namespace detail {

template <class T, template <class...> class Template>
inline constexpr bool isA = false;
// Matches the exact instantiation: a const vector or a class derived from one is not a match.
template <template <class...> class Template, class... Args>
inline constexpr bool isA<Template<Args...>, Template> = true;

// Types that are passed as a pointer to the one instance and not copied. Object itself qualifies
// too.
template <class T>
concept HasIdentity = std::is_base_of_v<Object, T> || std::is_same_v<T, ClassInfo>;

// How a parameter or result of type P is stored, handed to a function, and taken from one.
template <class P, class Plain = std::remove_cvref_t<P>>
struct Passing {
    using Stored = std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain>;
    // Only a non-const lvalue reference is an out parameter: true for std::vector<int>&, false for
    // const std::vector<int>& and for a plain value.
    static constexpr Parameter parameter{&typeOf<Stored>, false, std::is_same_v<P, Plain&>};

    // A reference parameter gets the stored value itself, so what the function writes lands there.
    // A by-value parameter gets an rvalue and may move it out, so each argument should be loaded
    // once per call. A string_view parameter views the stored std::string, which must outlive the
    // call.
    static decltype(auto) Load(void* value) {
        return static_cast<std::conditional_t<std::is_reference_v<P>, P, Stored&&>>(
            *static_cast<Stored*>(value));
    }
    template <class From>
    static Stored Store(From&& from) {
        // The conversion is spelt out because std::string is only explicitly constructible from a
        // string_view.
        return Stored(std::forward<From>(from));
    }
};

template <class P, HasIdentity Plain>
struct Passing<P, Plain> {
    using Stored = std::conditional_t<std::is_same_v<Plain, ClassInfo>, const Plain*, Plain*>;
    static constexpr Parameter parameter{&typeOf<Stored>, true, false};

    static P Load(void* value) {
        const Stored pointer = *static_cast<Stored*>(value);
        // A reference cannot be empty, so a null argument throws before the function is entered.
        if (!pointer) ThrowMissing(typeid(Plain));
        return *pointer;
    }
    // Objects are stored as a non-const pointer, so a const result loses its const here. The
    // pointer takes no share in the ownership; something else must keep the object alive.
    static Stored Store(const Plain& from) { return const_cast<Stored>(&from); }
};

// Needed because the general form would name a reference to void, which does not exist.
template <>
struct Passing<void, void> {
    static constexpr Parameter parameter{};
};

template <class P>
using Stored = typename Passing<P>::Stored;

template <class Function>
struct Calling;

template <class Result, class... Args>
struct Calling<Result(Args...)> {
    // The spare entry is there because an array cannot be empty.
    static constexpr Parameter parameters[] = {Passing<Args>::parameter..., {}};
    // The span counts the real parameters and leaves out the spare entry: for void() it is empty
    // over an array of one. The result's out flag is not copied, since Passing would set it for
    // any result of type T&.
    static constexpr Signature signature{
        {Passing<Result>::parameter.type, Passing<Result>::parameter.required},
        {parameters, sizeof...(Args)}};

    template <class F>
    static void Call(const F& function, void* const* arguments, void* result) {
        CallWith(function, arguments, result, std::index_sequence_for<Args...>());
    }

    // The Callback's way into a ForeignFunction. Each argument is converted to its stored form as
    // a parameter of the inner lambda, which keeps all of them alive until Invoke has returned.
    static Result CallForeign(Callable& target, Args... args) {
        return [&](Stored<Args>... stored) -> Result {
            void* const arguments[] = {&stored..., nullptr};
            // The cast holds because setTarget pairs this function with a ForeignFunction.
            auto& function = static_cast<ForeignFunction&>(target);
            if constexpr (std::is_void_v<Result>) {
                function.Invoke(signature, arguments, nullptr);
            } else {
                // Invoke assigns to its result, so a constructed value must be there first.
                Stored<Result> result{};
                function.Invoke(signature, arguments, &result);
                return result;
            }
        }(Passing<Args>::Store(std::forward<Args>(args))...);
    }

private:
    // The pointers carry no type: arguments[i] must point to a constructed value of the stored
    // type of parameter i, as the signature lists it.
    template <class F, size_t... index>
    static void CallWith(const F& function, [[maybe_unused]] void* const* arguments,
                         [[maybe_unused]] void* result, std::index_sequence<index...>) {
        // The result is not touched here, so it may be null, as CallForeign passes it.
        if constexpr (std::is_void_v<Result>) {
            function(Passing<Args>::Load(arguments[index])...);
        } else {
            *static_cast<Stored<Result>*>(result) =
                Passing<Result>::Store(function(Passing<Args>::Load(arguments[index])...));
        }
    }
};

template <class T>
struct Operations {
    // The parentheses matter: they make numbers, bools and raw pointers start at zero instead of
    // keeping what the memory held.
    static void Construct(void* memory) { new (memory) T(); }
    static void Destroy(void* value) { static_cast<T*>(value)->~T(); }
    static void Assign(void* value, const void* from) {
        *static_cast<T*>(value) = *static_cast<const T*>(from);
    }
};

template <class Pointer, class Target>
constexpr void AddObjectOperations(TypeInfo& info) {
    info.kind = Kind::Object;
    info.classInfo = &ClassOf<Target>;
    info.getObject = [](const void* value) -> Object* {
        const Pointer& pointer = *static_cast<const Pointer*>(value);
        if constexpr (std::is_pointer_v<Pointer>) {
            // A raw pointer does not know of destruction, so it is tested here; Get of Ref and
            // Handle already gives null.
            return pointer && !pointer->IsDestroyed() ? const_cast<Target*>(pointer) : nullptr;
        } else {
            return pointer.Get();
        }
    };
    // Assigning through the pointer type lets a Ref or Handle drop its old object and take up the
    // new one. A null object empties it.
    info.setObject = [](void* value, Object* object) {
        *static_cast<Pointer*>(value) = static_cast<Target*>(object);
    };
}

template <class Element, class List = std::vector<Element>>
constexpr void AddListOperations(TypeInfo& info) {
    info.kind = Kind::List;
    info.element = &typeOf<Element>;
    info.count = [](const void* value) { return static_cast<const List*>(value)->size(); };
    // The index must be below the count, and a later resize may move the elements and leave the
    // pointer dangling. std::vector<bool> does not fit, as its proxies have no address to take.
    info.at = [](void* value, size_t index) -> void* { return &(*static_cast<List*>(value))[index]; };
    info.resize = [](void* value, size_t count) { static_cast<List*>(value)->resize(count); };
}

template <class Element, class Optional = std::optional<Element>>
constexpr void AddOptionalOperations(TypeInfo& info) {
    info.kind = Kind::Optional;
    info.element = &typeOf<Element>;
    info.count = [](const void* value) -> size_t { return static_cast<const Optional*>(value)->has_value(); };
    // The index is ignored, but the optional must hold a value.
    info.at = [](void* value, size_t) -> void* { return &**static_cast<Optional*>(value); };
    // Any count above zero yields one fresh default element, even in place of an existing value,
    // whereas a vector's resize keeps the elements that fit.
    info.resize = [](void* value, size_t count) {
        *static_cast<Optional*>(value) = count ? Optional(std::in_place) : Optional();
    };
}

// The unnamed pointer serves only to deduce Function and is passed as null.
template <class Function>
constexpr void AddCallbackOperations(TypeInfo& info, Callback<Function>*) {
    using Typed = Callback<Function>;
    info.kind = Kind::Callback;
    info.signature = &Calling<Function>::signature;
    info.getTarget = [](const void* value) -> auto& { return static_cast<const Typed*>(value)->GetTarget(); };
    info.setTarget = [](void* value, std::shared_ptr<ForeignFunction> function) {
        *static_cast<Typed*>(value) = Typed(std::move(function), &Calling<Function>::CallForeign);
    };
    info.call = [](void* self, void* const* arguments, void* result) {
        Calling<Function>::Call(*static_cast<Typed*>(self), arguments, result);
    };
}

template <class T>
constexpr TypeInfo MakeTypeInfo() {
    // Starts out as a Record; the branches below change the kind, and the last one leaves it.
    TypeInfo info{Kind::Record, sizeof(T), &Operations<T>::Construct, nullptr};
    if constexpr (!std::is_trivially_destructible_v<T>) info.destroy = &Operations<T>::Destroy;

    // The order counts: bool is also an integral type, and const ClassInfo* is also a pointer, so
    // each must be tested before the wider case.
    if constexpr (std::is_same_v<T, bool>) {
        info.kind = Kind::Bool;
    } else if constexpr (std::is_integral_v<T>) {
        info.kind = Kind::Integer;
        info.isSigned = std::is_signed_v<T>;
    } else if constexpr (std::is_enum_v<T>) {
        info.kind = Kind::Integer;
        info.isSigned = std::is_signed_v<std::underlying_type_t<T>>;
        // An enumeration without a Describe overload stays a plain integer.
        if constexpr (requires(Enum<T> & type) { Describe(type); }) info.enumeration = &EnumOf<T>;
    } else if constexpr (std::is_same_v<T, float>) {
        info.kind = Kind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        info.kind = Kind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        info.kind = Kind::Text;
    } else if constexpr (std::is_same_v<T, Bytes>) {
        info.kind = Kind::Bytes;
    } else if constexpr (std::is_same_v<T, ArrayBuffer>) {
        info.kind = Kind::ArrayBuffer;
    } else if constexpr (std::is_same_v<T, AnyValue>) {
        info.kind = Kind::Any;
    } else if constexpr (std::is_same_v<T, const ClassInfo*>) {
        info.kind = Kind::Class;
    } else if constexpr (std::is_pointer_v<T>) {
        AddObjectOperations<T, std::remove_const_t<std::remove_pointer_t<T>>>(info);
    } else if constexpr (isA<T, Ref> || isA<T, Handle>) {
        // Finds the target class from what Get returns; the expression is not evaluated.
        AddObjectOperations<T, std::remove_pointer_t<decltype(T().Get())>>(info);
    } else if constexpr (isA<T, std::vector>) {
        AddListOperations<typename T::value_type>(info);
    } else if constexpr (isA<T, std::optional>) {
        AddOptionalOperations<typename T::value_type>(info);
    } else if constexpr (isA<T, Callback>) {
        AddCallbackOperations(info, static_cast<T*>(nullptr));
        info.assign = &Operations<T>::Assign;
    } else {
        info.assign = &Operations<T>::Assign;
        info.classInfo = &ClassOf<T>;
    }
    return info;
}

}  // namespace detail

// The signature of a callback type, as in `signatureOf<void(float, std::string)>`.
template <class Function>
inline constexpr const Signature& signatureOf = detail::Calling<Function>::signature;

}  // namespace veltrane
