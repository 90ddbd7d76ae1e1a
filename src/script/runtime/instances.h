#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "reflect/class_info.h"
#include "script/runtime/values.h"

namespace veltrane::script {

class Instances;

// The native side of a script object that stands for a native object, a record or a native callback.
struct Instance {
    // Null for any other value. All objects made from a template are the bridge's and have the field.
    static Instance* Of(Local value) {
        if (!IsMadeFromTemplate(value)) return nullptr;
        return static_cast<Instance*>(value.As<v8::Object>()->GetAlignedPointerFromInternalField(0));
    }

    bool IsA(const ClassInfo& other) const { return type && type->IsA(other); }
    bool IsObject() const { return address != nullptr; }
    // What a member takes as `self`; null for a destroyed object.
    void* Self() const { return copy ? copy->Get() : object.Get(); }

    const ClassInfo* type = nullptr;  // the true class, which scripts may not be shown

    Handle<Object> object;
    Ref<Object> keeper;               // unless the scene owns the object
    const Object* address = nullptr;  // where it is or was

    const TypeInfo* copyType = nullptr;
    std::optional<Value> copy;

    v8::Global<v8::Object> wrapper;
    Instances* owner = nullptr;
    size_t index = 0;
};

// Keeps each Instance for as long as its script object lives.
class Instances {
public:
    explicit Instances(v8::Isolate* isolate) : isolate(isolate) {}

    // Empty when the object has no script object yet.
    v8::Local<v8::Object> Find(const Object& object) const;
    void BindObject(v8::Local<v8::Object> wrapper, Object& object);
    // For a record or a callback.
    void BindCopy(v8::Local<v8::Object> wrapper, const TypeInfo& type, const void* value);

    // Destructors may do anything, so they wait for this instead of running inside a collection.
    void ReleaseCollected();

private:
    Instance& Add(v8::Local<v8::Object> wrapper);
    void Remove(Instance& instance);

    v8::Isolate* isolate;
    std::vector<std::unique_ptr<Instance>> live;
    std::vector<std::unique_ptr<Instance>> collected;
    std::unordered_map<const Object*, Instance*> byAddress;
};

}  // namespace veltrane::script
