#include "reflect/object.h"

#include "reflect/class.h"

namespace veltrane {
namespace {

// Takes anything, because a destroyed object is refused wherever an object is expected.
bool IsAlive(const AnyValue& candidate) {
    const auto* object = std::get_if<Ref<Object>>(&candidate.value);
    return object && *object;
}

}  // namespace

void Object::Describe(Class<Object>& type) {
    type.Name("Engine.Object");
    type.Method<&IsAlive>("IsAlive", {"object"});
}

Object::~Object() { MarkDestroyed(); }

std::string Object::ToString() const { return GetClass().name; }

void Object::MarkDestroyed() {
    destroyed = true;
    if (!link) return;
    link->target = nullptr;
    std::exchange(link, nullptr)->Release();
}

void Object::Link::Free() { delete this; }

Object::Link* Object::AcquireLink() const {
    if (destroyed) return nullptr;
    if (!link) link = new Link{const_cast<Object*>(this), 1};
    ++link->users;
    return link;
}

void Object::Delete() const {
    // Handles must not reach an object whose derived parts are already gone, and a Ref made in passing
    // by a destructor must not delete it again.
    const_cast<Object*>(this)->MarkDestroyed();
    owners = 1;
    delete this;
}

const ClassInfo& Object::LookUpClass() const {
    classInfo = &ClassRegistry::NearestTo(*this);
    return *classInfo;
}

void ThrowMissing(const std::type_info& type) {
    throw Error("the " + ClassRegistry::NameFor(type) + " is missing or has been destroyed");
}

}  // namespace veltrane
