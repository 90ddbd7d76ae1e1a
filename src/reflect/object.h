#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace veltrane {

struct ClassInfo;
template <class T>
class Class;
template <class E>
class Enum;

// The base of everything that has an identity: scene objects, components, assets, and whatever else
// scripts hold by reference. Objects are made by Make, owned through Ref and watched through Handle.
// The counts are not atomic: an object belongs to one thread at a time.
class Object {
public:
    static void Describe(Class<Object>& type);

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The description of the object's class, or of its nearest base that has one.
    const ClassInfo& GetClass() const { return classInfo ? *classInfo : LookUpClass(); }
    // A destroyed object counts as missing everywhere, though its memory lasts until the last Ref is gone.
    bool IsDestroyed() const { return destroyed; }
    // True when the scene decides how long the object lives; others then keep a Handle, never a Ref.
    virtual bool IsOwnedByScene() const { return false; }
    virtual std::string ToString() const;

protected:
    void MarkDestroyed();

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Handle;

    // Shared by the object and its handles; outlives the object.
    struct Link {
        Object* target;
        uint32_t users;

        void Release() {
            if (--users == 0) Free();
        }
        void Free();
    };

    Link* AcquireLink() const;
    void Release() const {
        if (--owners == 0) Delete();
    }
    void Delete() const;
    const ClassInfo& LookUpClass() const;

    mutable const ClassInfo* classInfo = nullptr;
    mutable Link* link = nullptr;
    mutable uint32_t owners = 0;
    bool destroyed = false;
};

[[noreturn]] void ThrowMissing(const std::type_info& type);

// Shares the ownership of an object. It tests false once the object is destroyed, but can still reach it.
// Dereferencing an empty one throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Ref(U* pointer) : object(pointer) {
        Acquire();
    }
    template <std::derived_from<T> U>
    Ref(U& reference) : Ref(&reference) {}
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : object(other.object) {
        Acquire();
    }
    Ref(const Ref& other) : object(other.object) { Acquire(); }
    Ref(Ref&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(object, other.object);
        return *this;
    }
    ~Ref() {
        if (object) object->Release();
    }

    explicit operator bool() const { return object && !object->destroyed; }
    // Null when empty or destroyed.
    T* Get() const { return *this ? static_cast<T*>(object) : nullptr; }
    T* operator->() const {
        if (!object) ThrowMissing(typeid(T));
        return static_cast<T*>(object);
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Ref&) const = default;
    bool operator==(const Object* other) const { return other ? object == other : !*this; }

private:
    template <class>
    friend class Ref;

    void Acquire() {
        if (object) ++object->owners;
    }

    // Not a T*, so that a header can hold a Ref to a class it only declares.
    Object* object = nullptr;
};

// Watches an object that somebody else owns, and reads as missing once that object is destroyed.
// Dereferencing a missing one throws.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Handle(U* pointer) : link(pointer ? static_cast<Object*>(pointer)->AcquireLink() : nullptr) {}
    template <std::derived_from<T> U>
    Handle(U& reference) : Handle(&reference) {}
    template <std::derived_from<T> U>
    Handle(const Ref<U>& other) : Handle(other.Get()) {}
    template <std::derived_from<T> U>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}
    Handle(const Handle& other) : link(other.link) {
        if (link) ++link->users;
    }
    Handle(Handle&& other) noexcept : link(std::exchange(other.link, nullptr)) {}
    Handle& operator=(Handle other) noexcept {
        std::swap(link, other.link);
        return *this;
    }
    ~Handle() {
        if (link) link->Release();
    }

    explicit operator bool() const { return link && link->target; }
    T* Get() const { return link ? static_cast<T*>(link->target) : nullptr; }
    T* operator->() const {
        if (!*this) ThrowMissing(typeid(T));
        return Get();
    }
    T& operator*() const { return *operator->(); }

    // All missing handles are equal.
    bool operator==(const Handle& other) const { return Target() == other.Target(); }
    bool operator==(const Object* other) const { return Target() == other; }

private:
    const Object* Target() const { return link ? link->target : nullptr; }

    Object::Link* link = nullptr;
};

template <std::derived_from<Object> T, class... Args>
Ref<T> Make(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace veltrane
