#include "script/runtime/class_bindings.h"

#include <map>

#include "script/runtime/runtime.h"

namespace veltrane::script {
namespace {

v8::Local<v8::Private> ClassMark(v8::Isolate* isolate) {
    return v8::Private::ForApi(isolate, NewName(isolate, "native class"));
}

}  // namespace

v8::Local<v8::Function> ClassBindings::ConstructorOf(const ClassInfo& type) {
    return BindingOf(type).constructor.Get(runtime.isolate);
}

const ClassInfo* ClassBindings::ClassOf(Local value) const {
    if (!value->IsFunction()) return nullptr;
    const auto context = runtime.isolate->GetCurrentContext();
    const Local mark = Checked(value.As<v8::Object>()->GetPrivate(context, ClassMark(runtime.isolate)));
    return mark->IsExternal() ? static_cast<const ClassInfo*>(mark.As<v8::External>()->Value()) : nullptr;
}

v8::Local<v8::Object> ClassBindings::NewWrapper(const ClassInfo& type) {
    const auto pattern = BindingOf(type).pattern.Get(runtime.isolate);
    return Checked(pattern->InstanceTemplate()->NewInstance(runtime.isolate->GetCurrentContext()));
}

const ClassBindings::Binding& ClassBindings::BindingOf(const ClassInfo& type) {
    if (const auto found = bindings.find(&type); found != bindings.end()) return found->second;
    v8::Isolate* isolate = runtime.isolate;
    const auto context = isolate->GetCurrentContext();

    Member& construction = NewMember(type.name + " constructor", nullptr);
    construction.checksKinds = !constructedByCount.contains(&type);
    for (const MethodInfo& each : type.constructors)
        construction.overloads.emplace_back(*each.signature, each.call);
    const auto pattern =
        v8::FunctionTemplate::New(isolate, &CallConstructor, v8::External::New(isolate, &construction));
    pattern->SetClassName(NewName(isolate, type.ShortName()));
    pattern->InstanceTemplate()->SetInternalFieldCount(1);
    pattern->ReadOnlyPrototype();
    if (type.base) pattern->Inherit(BindingOf(*type.base).pattern.Get(isolate));

    const auto constructor = Checked(pattern->GetFunction(context));
    const auto prototype = GetProperty(isolate, constructor, "prototype").As<v8::Object>();
    const auto mark = v8::External::New(isolate, const_cast<ClassInfo*>(&type));
    Checked(constructor->SetPrivate(context, ClassMark(isolate), mark));
    if (type.base) {
        Checked(constructor->SetPrototype(context, ConstructorOf(*type.base)));
    } else {
        Define(prototype, &CallToString, NewMember("toString", &type));
    }
    for (const bool isStatic : {false, true}) {
        const v8::Local<v8::Object> target = isStatic ? constructor.As<v8::Object>() : prototype;
        AddMethods(type, target, isStatic);
        AddProperties(type, target, isStatic);
    }
    return bindings[&type] = {{isolate, pattern}, {isolate, constructor}};
}

void ClassBindings::AddMethods(const ClassInfo& type, v8::Local<v8::Object> target, bool isStatic) {
    std::map<std::string_view, Member*> byName;
    for (const MethodInfo& method : type.methods) {
        if (!(method.access & Scripted) || method.isStatic != isStatic) continue;
        Member*& member = byName[method.name];
        if (!member) {
            member = &NewMember(method.name, isStatic ? nullptr : &type);
            // A method of the shell that allows none tests for presence, where destroyed counts as missing.
            if (!type.name.starts_with("Engine.")) member->destroyed = Destroyed::IsNone;
            Define(target, &CallMethod, *member);
        }
        member->overloads.emplace_back(*method.signature, method.call);
    }
}

void ClassBindings::AddProperties(const ClassInfo& type, v8::Local<v8::Object> target, bool isStatic) {
    for (const PropertyInfo& property : type.properties) {
        if (!(property.access & Scripted) || property.isStatic != isStatic) continue;
        Member& member = NewMember(property.name, isStatic ? nullptr : &type);
        member.property = &property;
        const auto setter =
            ScriptsMayWrite(property) ? NewFunction(&CallSetter, member) : v8::Local<v8::Function>();
        target->SetAccessorProperty(NewName(runtime.isolate, property.name), NewFunction(&CallGetter, member),
                                    setter);
    }
}

Member& ClassBindings::NewMember(std::string name, const ClassInfo* owner) {
    return members.emplace_back(Member{runtime, std::move(name), owner});
}

v8::Local<v8::Function> ClassBindings::NewFunction(v8::FunctionCallback callback, Member& member) {
    v8::Isolate* isolate = runtime.isolate;
    const auto function =
        Checked(v8::Function::New(isolate->GetCurrentContext(), callback, v8::External::New(isolate, &member),
                                  0, v8::ConstructorBehavior::kThrow));
    function->SetName(NewName(isolate, member.name));
    return function;
}

void ClassBindings::Define(v8::Local<v8::Object> target, v8::FunctionCallback callback, Member& member) {
    Checked(target->DefineOwnProperty(runtime.isolate->GetCurrentContext(),
                                      NewName(runtime.isolate, member.name), NewFunction(callback, member),
                                      v8::DontEnum));
}

}  // namespace veltrane::script
