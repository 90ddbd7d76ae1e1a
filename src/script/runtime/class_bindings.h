#pragma once

#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "script/runtime/calls.h"

namespace veltrane::script {

// The script classes of the native classes, each built from its description at first use.
class ClassBindings {
public:
    explicit ClassBindings(Runtime& runtime) : runtime(runtime) {}

    v8::Local<v8::Function> ConstructorOf(const ClassInfo& type);
    // Null unless the value is the constructor of a native class.
    const ClassInfo* ClassOf(Local value) const;
    // An instance that is yet to be bound.
    v8::Local<v8::Object> NewWrapper(const ClassInfo& type);
    // Before the first use of the class.
    void ChooseConstructorByCount(const ClassInfo& type) { constructedByCount.insert(&type); }

private:
    struct Binding {
        v8::Global<v8::FunctionTemplate> pattern;
        v8::Global<v8::Function> constructor;
    };

    const Binding& BindingOf(const ClassInfo& type);
    void AddMethods(const ClassInfo& type, v8::Local<v8::Object> target, bool isStatic);
    void AddProperties(const ClassInfo& type, v8::Local<v8::Object> target, bool isStatic);
    Member& NewMember(std::string name, const ClassInfo* owner);
    v8::Local<v8::Function> NewFunction(v8::FunctionCallback callback, Member& member);
    void Define(v8::Local<v8::Object> target, v8::FunctionCallback callback, Member& member);

    Runtime& runtime;
    std::unordered_map<const ClassInfo*, Binding> bindings;
    std::unordered_set<const ClassInfo*> constructedByCount;
    std::deque<Member> members;
};

}  // namespace veltrane::script
