#pragma once

#include <boost/container/small_vector.hpp>

#include "base/bytes.h"
#include "reflect/any_value.h"
#include "reflect/class_info.h"
#include "script/runtime/values.h"

namespace veltrane::script {

class Runtime;

Local ToScript(Runtime& runtime, const TypeInfo& type, void* value);
Local ToScript(Runtime& runtime, Object* object);

// Whether the value is of the kind that the parameter takes, which is how an overload is chosen.
bool Accepts(Runtime& runtime, const Parameter& parameter, Local value);

// What a destroyed object gives where none would be allowed.
enum class Destroyed { IsError, IsNone };

// Turns script values into native ones, and keeps the objects among them in memory for as long as it lives.
// Numbers, texts and bools convert into each other as the language converts them; any other misfit throws
// BadValue.
class Reader {
public:
    explicit Reader(Runtime& runtime, Destroyed destroyed = Destroyed::IsError)
        : runtime(runtime), destroyed(destroyed) {}

    void Read(Local from, const Parameter& parameter, void* to);
    // Reading a value may run a script's getter, which may destroy an object that was read before.
    void CheckObjectsAlive() const;

private:
    Object* ReadObject(Local from, const ClassInfo& type, bool required);
    void ReadRecord(Local from, const TypeInfo& type, void* to);
    void ReadList(Local from, const TypeInfo& type, void* to);
    void ReadCallback(Local from, const TypeInfo& type, void* to);
    Bytes ReadBytes(Local from);
    AnyValue ReadAny(Local from);

    Runtime& runtime;
    Destroyed destroyed;
    boost::container::small_vector<Ref<Object>, 4> objects;
};

}  // namespace veltrane::script
