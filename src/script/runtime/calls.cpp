#include "script/runtime/calls.h"

#include <boost/container/static_vector.hpp>
#include <fmt/format.h>

#include <algorithm>

#include "reflect/class.h"
#include "script/runtime/runtime.h"

namespace veltrane::script {
namespace {

constexpr size_t mostParameters = 16;

// Runs the native side of a call. No native exception may travel through V8's frames.
template <class Work>
void RunMember(const Member& member, Work work) {
    try {
        work();
    } catch (...) {
        member.runtime.errors.ThrowIntoScript(member.name);
    }
}

const Member& MemberOf(const CallInfo& info) {
    return *static_cast<const Member*>(info.Data().As<v8::External>()->Value());
}

// The `self` of a call. An object stays in memory during the call, whatever the call does to it.
class Receiver {
public:
    Receiver(const Member& member, const CallInfo& info) {
        if (!member.owner) return;
        const Instance* instance = Instance::Of(info.This());
        if (!instance || !instance->IsA(*member.owner)) Refuse(member, " is needed as `this`");
        self = instance->Self();
        if (!self) Refuse(member, " has been destroyed");
        kept = instance->object.Get();
    }

    void* Get() const { return self; }

private:
    [[noreturn]] static void Refuse(const Member& member, const char* reason) {
        throw BadValue{"the " + member.owner->name + reason};
    }

    void* self = nullptr;
    Ref<Object> kept;
};

bool IsPlain(const Parameter& parameter) {
    const TypeInfo& type = *parameter.type;
    return !parameter.out && !type.destroy && type.kind != Kind::Class && type.kind != Kind::Optional;
}

class PlainArguments {
public:
    // False when an argument needs the general way, if only to be refused there.
    [[gnu::always_inline]] bool Read(const BoundOverload& overload, const CallInfo& info) {
        for (int index = 0; index < info.Length(); ++index) {
            pointers[index] = &slots[index];
            if (!Read(overload.plainParameters[index], info[index], slots[index], pointers[index]))
                return false;
        }
        return true;
    }

    void* pointers[BoundOverload::mostPlainParameters];

private:
    union Slot {
        bool flag;
        int64_t integer;  // a narrower one is its first bytes
        float single;
        double number;
    };

    [[gnu::always_inline]] static bool ReadNumber(Local value, double& number) {
        if (int64_t small; ReadSmallInteger(value, small)) {
            number = static_cast<double>(small);
        } else if (value->IsNumber()) {
            number = value.As<v8::Number>()->Value();
        } else {
            return false;
        }
        return true;
    }

    [[gnu::always_inline]] static bool Read(const BoundOverload::PlainParameter& parameter, Local value,
                                            Slot& slot, void*& pointer) {
        if (parameter.kind == Kind::Float) {
            double number;
            if (!ReadNumber(value, number)) return false;
            slot.single = static_cast<float>(number);
            return true;
        }
        if (parameter.type) {
            const Instance* instance = Instance::Of(value);
            if (!instance || !instance->IsA(*parameter.type)) return false;
            void* self = instance->Self();
            if (parameter.setObject) {
                parameter.setObject(&slot, static_cast<Object*>(self));
            } else {
                pointer = self;
            }
            return self != nullptr;
        }
        if (parameter.kind == Kind::Integer) return ReadSmallInteger(value, slot.integer);
        if (parameter.kind == Kind::Double) return ReadNumber(value, slot.number);
        slot.flag = value->IsTrue();
        return slot.flag || value->IsFalse();
    }

    Slot slots[BoundOverload::mostPlainParameters];
};

size_t Arity(const BoundOverload& overload) { return overload.signature->parameters.size(); }

const BoundOverload& Choose(const Member& member, const CallInfo& info) {
    const size_t count = info.Length();
    if (member.overloads.size() == 1 && count >= Arity(member.overloads[0])) return member.overloads[0];
    for (const BoundOverload& overload : member.overloads) {
        int index = 0;
        const auto accepts = [&](const Parameter& each) {
            return Accepts(member.runtime, each, info[index++]);
        };
        if (Arity(overload) != count) continue;
        if (!member.checksKinds || std::ranges::all_of(overload.signature->parameters, accepts))
            return overload;
    }
    throw BadValue{};
}

// `deliver` takes the type and the place of the result, when there is one.
template <class Deliver>
[[gnu::always_inline]] inline void Invoke(const BoundOverload& overload, void* self, void* const* arguments,
                                          Deliver deliver) {
    const TypeInfo* type = overload.signature->result.type;
    if (!type) return overload.call(self, arguments, nullptr);
    const Value result(*type);
    overload.call(self, arguments, result.Get());
    deliver(*type, result.Get());
}

template <class GetSelf, class Deliver>
[[gnu::noinline]] void ConvertAndInvoke(const Member& member, const CallInfo& info, GetSelf getSelf,
                                        Deliver deliver) {
    const BoundOverload& overload = Choose(member, info);
    const auto parameters = overload.signature->parameters;
    Reader reader(member.runtime, member.destroyed);
    boost::container::static_vector<Value, mostParameters> values;
    void* pointers[mostParameters];
    for (size_t index = 0; index < parameters.size(); ++index) {
        pointers[index] = values.emplace_back(*parameters[index].type).Get();
        reader.Read(info[index], parameters[index], pointers[index]);
    }
    reader.CheckObjectsAlive();
    Invoke(overload, getSelf().Get(), pointers, deliver);

    v8::Isolate* isolate = info.GetIsolate();
    for (size_t index = 0; index < parameters.size(); ++index) {
        if (!parameters[index].out) continue;
        const Local value = ToScript(member.runtime, *parameters[index].type, pointers[index]);
        Checked(info[index].As<v8::Object>()->Set(isolate->GetCurrentContext(), NewName(isolate, "value"),
                                                  value));
    }
}

template <class Deliver>
[[gnu::always_inline]] inline void Dispatch(const Member& member, const CallInfo& info, Deliver deliver) {
    for (const BoundOverload& overload : member.overloads) {
        if (Arity(overload) != static_cast<size_t>(info.Length())) continue;
        // Only the first of this length: a later one is right only if the general way refuses this one.
        PlainArguments arguments;
        if (!overload.isPlain || !arguments.Read(overload, info)) break;
        return Invoke(overload, Receiver(member, info).Get(), arguments.pointers, deliver);
    }
    ConvertAndInvoke(
        member, info, [&] { return Receiver(member, info); }, deliver);
}

auto ReturnTo(const Member& member, const CallInfo& info) {
    return [&](const TypeInfo& type, void* value) {
        info.GetReturnValue().Set(ToScript(member.runtime, type, value));
    };
}

void CallWrappedCallback(const CallInfo& info) {
    const Instance& instance = *Instance::Of(info.Data());
    const TypeInfo& type = *instance.copyType;
    const Member member{Runtime::Of(info.GetIsolate()),
                        "callback",
                        nullptr,
                        Destroyed::IsError,
                        {{*type.signature, type.call}}};
    RunMember(member, [&] {
        ConvertAndInvoke(
            member, info, [&]() -> const Value& { return *instance.copy; }, ReturnTo(member, info));
    });
}

v8::Local<v8::Private> CallbackMark(v8::Isolate* isolate) {
    return v8::Private::ForApi(isolate, NewName(isolate, "native callback"));
}

}  // namespace

BoundOverload::BoundOverload(const Signature& signature, Thunk call)
    : signature(&signature),
      call(call),
      isPlain(signature.parameters.size() <= mostPlainParameters &&
              std::ranges::all_of(signature.parameters, IsPlain)),
      plainParameters{} {
    if (signature.parameters.size() > mostParameters)
        throw Error("a scripted function has too many parameters");
    if (!isPlain) return;
    std::ranges::transform(signature.parameters, plainParameters, [](const Parameter& parameter) {
        const TypeInfo& type = *parameter.type;
        return PlainParameter{type.kind, type.classInfo ? &type.classInfo() : nullptr, type.setObject};
    });
}

void CallMethod(const CallInfo& info) {
    const Member& member = MemberOf(info);
    RunMember(member, [&] { Dispatch(member, info, ReturnTo(member, info)); });
}

void CallConstructor(const CallInfo& info) {
    const Member& member = MemberOf(info);
    Instances& instances = member.runtime.instances;
    // `this` becomes the script object, so that a script's subclass gets its own prototype.
    const auto adopt = [&](const TypeInfo& type, void* value) {
        if (type.kind == Kind::Record) return instances.BindCopy(info.This(), type, value);
        Object* object = type.getObject(value);
        if (!object) throw BadValue{};
        const auto known = instances.Find(*object);
        known.IsEmpty() ? instances.BindObject(info.This(), *object) : info.GetReturnValue().Set(known);
    };
    RunMember(member, [&] {
        if (!info.IsConstructCall()) throw BadValue{"it must be called with `new`"};
        info.This()->SetAlignedPointerInInternalField(0, nullptr);
        Dispatch(member, info, adopt);
    });
}

void CallGetter(const CallInfo& info) {
    const Member& member = MemberOf(info);
    RunMember(member, [&] {
        const Value value(*member.property->type);
        member.property->get(Receiver(member, info).Get(), value.Get());
        ReturnTo(member, info)(*member.property->type, value.Get());
    });
}

void CallSetter(const CallInfo& info) {
    const Member& member = MemberOf(info);
    RunMember(member, [&] {
        const PropertyInfo& property = *member.property;
        const Value value(*property.type);
        Reader reader(member.runtime);
        reader.Read(info[0], {property.type, property.required}, value.Get());
        reader.CheckObjectsAlive();
        property.set(Receiver(member, info).Get(), value.Get());
    });
}

void CallToString(const CallInfo& info) {
    const Member& member = MemberOf(info);
    RunMember(member, [&] {
        const Instance* instance = Instance::Of(info.This());
        std::string text = member.owner->name;
        if (instance && instance->IsObject()) {
            text = instance->object ? instance->object->ToString() : "null";
        } else if (instance && instance->type) {
            std::vector<std::string> fields;
            for (const PropertyInfo* field : ValueFields(*instance->type)) {
                const Value value(*field->type);
                field->get(instance->Self(), value.Get());
                fields.push_back(
                    TextOf(info.GetIsolate(), ToScript(member.runtime, *field->type, value.Get())));
            }
            text = fmt::format("({})", fmt::join(fields, ", "));
        }
        info.GetReturnValue().Set(NewText(info.GetIsolate(), text));
    });
}

v8::Local<v8::Function> WrapCallback(Runtime& runtime, const TypeInfo& type, const void* callback) {
    // The copy hangs on an object that only the function can reach, as its data and under its mark.
    const auto context = runtime.isolate->GetCurrentContext();
    const auto holder = runtime.classes.NewWrapper(ClassOf<Object>());
    runtime.instances.BindCopy(holder, type, callback);
    const auto function =
        Checked(v8::Function::New(context, &CallWrappedCallback, holder, 0, v8::ConstructorBehavior::kThrow));
    Checked(function->SetPrivate(context, CallbackMark(runtime.isolate), holder));
    return function;
}

const void* UnwrapCallback(Runtime& runtime, const TypeInfo& type, v8::Local<v8::Function> function) {
    const auto context = runtime.isolate->GetCurrentContext();
    const Instance* instance =
        Instance::Of(Checked(function->GetPrivate(context, CallbackMark(runtime.isolate))));
    return instance && instance->copyType == &type ? instance->Self() : nullptr;
}

}  // namespace veltrane::script
