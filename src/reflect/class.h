#pragma once

#include <initializer_list>
#include <span>

#include "reflect/maths_classes.h"
#include "reflect/type_of.h"

// A class describes itself once, in `static void Describe(Class<T>& type)`, one line per member. Layout
// loading, copying, script access and the typings all follow from that, and having a description is all
// it takes to be in the ClassRegistry. The name comes from the C++ name and its namespaces.
//
// What a parameter's type means to scripts:
//
//   T&, const T&  (T an Object)        must be given and alive
//   T*, Ref<T>, Handle<T>              may be null
//   const ClassInfo&                   a class
//   V&  (V any other type)             an out parameter
//   std::optional<V>, Bytes, Callback  may be null
//   std::vector<V>                     an array, copied
//   int64_t, uint64_t                  a big integer
//   AnyValue                           anything
//
// A described class that is not an Object is a record, copied by value.
namespace veltrane {

namespace detail {

// Takes a function pointer apart. `Self` is the class of a member function, and void otherwise.
template <class Pointer>
struct FunctionTraits : FunctionTraits<decltype(+std::declval<Pointer>())> {};
template <class R, class... Args, bool safe>
struct FunctionTraits<R (*)(Args...) noexcept(safe)> {
    using Self = void;
    using Type = R(Args...);
};
template <class R, class C, class... Args, bool safe>
struct FunctionTraits<R (C::*)(Args...) noexcept(safe)> : FunctionTraits<R (*)(Args...)> {
    using Self = C;
};
template <class R, class C, class... Args, bool safe>
struct FunctionTraits<R (C::*)(Args...) const noexcept(safe)> : FunctionTraits<R (C::*)(Args...)> {};

template <class Function>
struct FirstParameter;
template <class R, class First, class... Rest>
struct FirstParameter<R(First, Rest...)> {
    using Type = First;
    using Without = R(Rest...);
};

template <class T>
T& SelfAs(void* self) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return *static_cast<T*>(static_cast<Object*>(self));
    } else {
        return *static_cast<T*>(self);
    }
}

// One way to call member functions, static functions, and free functions that take the instance first.
template <class T, auto function, bool takesSelf>
struct Binding {
    using Traits = FunctionTraits<std::remove_const_t<decltype(function)>>;
    static constexpr bool isMember = !std::is_void_v<typename Traits::Self>;
    static constexpr bool isStatic = !isMember && !takesSelf;

    static auto* DeduceType() {
        if constexpr (!isMember && takesSelf) {
            return static_cast<typename FirstParameter<typename Traits::Type>::Without*>(nullptr);
        } else {
            return static_cast<typename Traits::Type*>(nullptr);
        }
    }
    using Type = std::remove_pointer_t<decltype(DeduceType())>;

    static void Call([[maybe_unused]] void* self, void* const* arguments, void* result) {
        // Called through a copy, because g++ 12 checks access again when a template argument is called.
        auto target = function;
        const auto bound = [=](auto&&... args) -> decltype(auto) {
            if constexpr (isMember) {
                return (SelfAs<T>(self).*target)(static_cast<decltype(args)>(args)...);
            } else if constexpr (takesSelf) {
                return target(SelfAs<T>(self), static_cast<decltype(args)>(args)...);
            } else {
                return target(static_cast<decltype(args)>(args)...);
            }
        };
        Calling<Type>::Call(bound, arguments, result);
    }
    static void Get(void* self, void* value) { Call(self, nullptr, value); }
    static void Set(void* self, void* value) { Call(self, &value, nullptr); }
};

template <class Function>
struct Arity;
template <class R, class... Args>
struct Arity<R(Args...)> : std::integral_constant<size_t, sizeof...(Args)> {};

// How many parameters a callback, or an optional one, hands its function; -1 for any other type.
template <class V>
struct CallbackArity : std::integral_constant<int, -1> {};
template <class R, class... Args>
struct CallbackArity<Callback<R(Args...)>> : std::integral_constant<int, sizeof...(Args)> {};
template <class V>
struct CallbackArity<std::optional<V>> : CallbackArity<V> {};

// A callback parameter named with the parameters it hands its function, as "onDone(error, text)".
inline std::string WithParameters(std::string_view callback, std::span<const char* const> parameters) {
    std::string named = std::string(callback) + "(";
    for (const char* parameter : parameters)
        named += (named.back() == '(' ? "" : ", ") + std::string(parameter);
    return named + ")";
}

template <class T, auto field>
struct FieldBinding {
    static constexpr bool isStatic = !std::is_member_pointer_v<decltype(field)>;

    static auto& In([[maybe_unused]] void* self) {
        if constexpr (isStatic) {
            return *field;
        } else {
            return SelfAs<T>(self).*field;
        }
    }
    using Declared = std::remove_reference_t<decltype(In(nullptr))>;
    using Type = Stored<const Declared&>;

    static void Get(void* self, void* value) { *static_cast<Type*>(value) = In(self); }
    static void Set(void* self, void* value) { In(self) = std::move(*static_cast<Type*>(value)); }
    static void* Address(void* self) { return const_cast<std::remove_const_t<Declared>*>(&In(self)); }
};

template <class T, auto field, class Base = FieldBinding<T, field>>
struct EventBinding : Base {
    using Handler = typename Base::Declared::Handler;

    static void Add(void* self, void* const* arguments, void*) {
        Base::In(self).Add(*static_cast<Handler*>(arguments[0]));
    }
    static void Remove(void* self, void* const* arguments, void*) {
        Base::In(self).Remove(*static_cast<Handler*>(arguments[0]));
    }
};

template <class... Args>
struct OverloadPicker {
    template <class R>
    constexpr auto operator()(R (*function)(Args...)) const {
        return function;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*function)(Args...)) const {
        return function;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*function)(Args...) const) const {
        return function;
    }
};

}  // namespace detail

// Picks one of several overloads by its parameters: `Method<Overload<int32_t>(&T::Get)>("Get")`.
template <class... Args>
inline constexpr detail::OverloadPicker<Args...> Overload;

template <class T>
class Class {
public:
    explicit Class(ClassInfo& info) : info(info) {}

    // Only for a class whose C++ name is not the one that scripts and layouts use.
    void Name(std::string_view name) { Info().name = name; }

    // The nearest described base; Object needs no mention.
    template <class B>
    void Base() {
        static_assert(std::is_base_of_v<B, T>);
        Info().base = &ClassOf<B>();
    }

    // A data member, static or not. A callback names the parameters that it hands its function:
    // `Field<&T::onDrag>("onDrag", {"x", "y"})`.
    template <auto field, size_t count>
    void Field(std::string_view name, const char* const (&callbackParameters)[count],
               Access access = Scripted) {
        CheckCallbackNames<typename detail::FieldBinding<T, field>::Type, count>();
        AddField<field>(name, access);
        Info().properties.back().callbackNames.assign(std::begin(callbackParameters),
                                                      std::end(callbackParameters));
    }
    template <auto field>
    void Field(std::string_view name, Access access = Scripted) {
        CheckUnnamed<typename detail::FieldBinding<T, field>::Type>();
        AddField<field>(name, access);
    }

    // A getter with an optional setter: members, statics, or free functions that take the instance first.
    // The setter of an authored property runs before the component is created. A callback names its
    // parameters as for a field.
    template <auto getter, auto setter, size_t count>
    void Property(std::string_view name, const char* const (&callbackParameters)[count],
                  Access access = Scripted) {
        using Getter = detail::Binding<T, getter, std::is_invocable_v<decltype(getter), T&>>;
        CheckCallbackNames<detail::Stored<std::invoke_result_t<typename Getter::Type>>, count>();
        AddProperty<getter, setter>(name, access);
        Info().properties.back().callbackNames.assign(std::begin(callbackParameters),
                                                      std::end(callbackParameters));
    }
    template <auto getter, auto setter = nullptr>
    void Property(std::string_view name, Access access = Scripted) {
        using Getter = detail::Binding<T, getter, std::is_invocable_v<decltype(getter), T&>>;
        CheckUnnamed<detail::Stored<std::invoke_result_t<typename Getter::Type>>>();
        AddProperty<getter, setter>(name, access);
    }

    // A member or static function. Overloads are tried in the order described. A function that takes
    // anything names its parameters, as scripts know them, and may name a callback's too:
    // `Method<&T::Begin>("Begin", {"request", "callback(request)"})`.
    template <auto function, size_t count>
    void Method(std::string_view name, const char* const (&parameters)[count], Access access = Scripted) {
        Info().methods.push_back(Named<detail::Binding<T, function, false>>(name, access, parameters));
    }
    template <auto function>
    void Method(std::string_view name, Access access = Scripted) {
        Info().methods.push_back(Unnamed<detail::Binding<T, function, false>>(name, access));
    }

    // Tells scripts, through the typings, what the types of the method described last cannot say, such as
    // the form of a text that it parses.
    void Note(std::string_view text) { Info().methods.back().note = text; }

    // A free function that takes the instance first, offered as an instance method.
    template <auto function, size_t count>
    void Extension(std::string_view name, const char* const (&parameters)[count]) {
        Info().methods.push_back(Named<detail::Binding<T, function, true>>(name, Scripted, parameters));
    }
    template <auto function>
    void Extension(std::string_view name) {
        Info().methods.push_back(Unnamed<detail::Binding<T, function, true>>(name, Scripted));
    }

    // An Event member, static or not, offered as the methods "add_<name>" and "remove_<name>". An event
    // that hands its handlers anything names it: `Event<&T::OnConnected>("OnConnected", {"connected"})`.
    template <auto field, size_t count>
    void Event(std::string_view name, const char* const (&handlerParameters)[count]) {
        using Bound = detail::EventBinding<T, field>;
        CheckCallbackNames<typename Bound::Handler, count>();
        AddEvent<field>(name, detail::WithParameters("handler", handlerParameters));
    }
    template <auto field>
    void Event(std::string_view name) {
        CheckUnnamed<typename detail::EventBinding<T, field>::Handler>();
        AddEvent<field>(name, "handler");
    }

    // Lets scripts construct the class from these arguments, named as for a method:
    // `Constructor<std::string>({"name"})`.
    template <class... Args, size_t count>
    void Constructor(const char* const (&parameters)[count]) {
        Factory<&Construct<Args...>>(parameters);
    }
    template <class... Args>
    void Constructor() {
        Factory<&Construct<Args...>>();
    }

    // The same through a function that returns the new instance.
    template <auto function, size_t count>
    void Factory(const char* const (&parameters)[count]) {
        Info().constructors.push_back(
            Named<detail::Binding<T, function, false>>("constructor", Scripted, parameters));
    }
    template <auto function>
    void Factory() {
        Info().constructors.push_back(Unnamed<detail::Binding<T, function, false>>("constructor", Scripted));
    }

private:
    template <auto field>
    void AddField(std::string_view name, Access access) {
        using Bound = detail::FieldBinding<T, field>;
        PropertyInfo property{std::string(name), &typeOf<typename Bound::Type>, access, Bound::isStatic,
                              &Bound::Get};
        if constexpr (!std::is_const_v<typename Bound::Declared>) property.set = &Bound::Set;
        if constexpr (!Bound::isStatic) property.address = &Bound::Address;
        Info().properties.push_back(std::move(property));
    }

    template <auto getter, auto setter>
    void AddProperty(std::string_view name, Access access) {
        constexpr bool takesSelf = std::is_invocable_v<decltype(getter), T&>;
        using Getter = detail::Binding<T, getter, takesSelf>;
        using Stored = detail::Stored<std::invoke_result_t<typename Getter::Type>>;
        PropertyInfo property{std::string(name), &typeOf<Stored>, access, Getter::isStatic, &Getter::Get};
        if constexpr (!std::is_null_pointer_v<decltype(setter)>) {
            using Setter = detail::Binding<T, setter, takesSelf>;
            using Taken = detail::Passing<typename detail::FirstParameter<typename Setter::Type>::Type>;
            static_assert(std::is_same_v<Stored, typename Taken::Stored>, "getter and setter differ in type");
            property.set = &Setter::Set;
            property.required = Taken::parameter.required;
        } else {
            property.required = signatureOf<typename Getter::Type>.result.required;
        }
        Info().properties.push_back(std::move(property));
    }

    template <class... Args>
    static auto Construct(Args... args) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Make<T>(std::forward<Args>(args)...);
        } else {
            return T{std::forward<Args>(args)...};
        }
    }

    template <auto field>
    void AddEvent(std::string_view name, const std::string& handler) {
        using Bound = detail::EventBinding<T, field>;
        const Signature* signature = &signatureOf<void(typename Bound::Handler)>;
        Info().methods.push_back(
            {"add_" + std::string(name), signature, Scripted, Bound::isStatic, &Bound::Add, {handler}});
        Info().methods.push_back(
            {"remove_" + std::string(name), signature, Scripted, Bound::isStatic, &Bound::Remove, {handler}});
    }

    template <class V, size_t count>
    static constexpr void CheckCallbackNames() {
        static_assert(detail::CallbackArity<V>::value == static_cast<int>(count),
                      "name each parameter of the callback, in order");
    }

    // Only a callback without parameters, or a value that is none, needs no names.
    template <class V>
    static constexpr void CheckUnnamed() {
        static_assert(detail::CallbackArity<V>::value <= 0, "name each parameter of the callback, in order");
    }

    template <class Bound>
    static MethodInfo Unnamed(std::string_view name, Access access) {
        static_assert(detail::Arity<typename Bound::Type>::value == 0, "name each parameter of the function");
        return MethodFor<Bound>(name, access);
    }

    template <class Bound>
    static MethodInfo MethodFor(std::string_view name, Access access) {
        return {std::string(name), &signatureOf<typename Bound::Type>, access, Bound::isStatic, &Bound::Call};
    }

    // A description that names too few parameters or too many does not build.
    template <class Bound, size_t count>
    static MethodInfo Named(std::string_view name, Access access, const char* const (&parameters)[count]) {
        static_assert(count == detail::Arity<typename Bound::Type>::value,
                      "name each parameter of the function, in order");
        MethodInfo method = MethodFor<Bound>(name, access);
        method.parameterNames.assign(std::begin(parameters), std::end(parameters));
        return method;
    }

    // Naming `registered` here is what puts every class with a description into the registry.
    ClassInfo& Info() {
        static_cast<void>(registered);
        return info;
    }

    static inline const bool registered = ClassRegistry::Add(&ClassOf<T>);
    ClassInfo& info;
};

// An enumeration is described by a free `void Describe(Enum<E>& type)`, declared right after it. Layouts
// may then use the names in place of the numbers.
template <class E>
class Enum {
public:
    explicit Enum(EnumInfo& info) : info(info) {}

    void Value(std::string_view name, E value) {
        static_cast<void>(registered);
        info.entries.push_back({std::string(name), static_cast<int64_t>(value)});
    }

    // For the values 0, 1, 2 and so on.
    void Names(std::initializer_list<std::string_view> names) {
        int next = 0;
        for (const std::string_view name : names) Value(name, static_cast<E>(next++));
    }

private:
    static inline const bool registered = ClassRegistry::Add(&EnumOf<E>);
    EnumInfo& info;
};

template <class T>
const ClassInfo& ClassOf() {
    static const ClassInfo* const described = [] {
        auto* info = new ClassInfo{ClassRegistry::NameFor(typeid(T))};
        if constexpr (std::is_base_of_v<Object, T>) {
            if constexpr (!std::is_same_v<T, Object>) info->base = &ClassOf<Object>();
            info->isInstance = [](const Object& object) {
                return std::is_same_v<T, Object> || dynamic_cast<const T*>(&object);
            };
            if constexpr (std::is_default_constructible_v<T>) {
                info->create = [] { return Ref<Object>(static_cast<Object*>(new T())); };
            }
        } else if constexpr (!std::is_empty_v<T> && std::is_copy_assignable_v<T> &&
                             std::is_default_constructible_v<T>) {
            info->record = &typeOf<T>;
        }
        Class<T> type(*info);
        if constexpr (requires { &T::Describe; }) {
            T::Describe(type);
        } else {
            Describe(type);
        }
        return info;
    }();
    return *described;
}

template <class E>
const EnumInfo& EnumOf() {
    static const EnumInfo* const described = [] {
        auto* info = new EnumInfo{ClassRegistry::NameFor(typeid(E))};
        Enum<E> type(*info);
        Describe(type);
        return info;
    }();
    return *described;
}

template <class E>
requires std::is_enum_v<E> std::string NameOf(E value) {
    return EnumOf<E>().NameOf(static_cast<int64_t>(value));
}

}  // namespace veltrane
