#include "core/custom_behaviour.h"

#include <algorithm>

#include "reflect/class.h"

namespace veltrane {
namespace {

template <auto table>
auto ValueAt(const CustomBehaviour& behaviour, int32_t index) {
    const auto& entries = behaviour.*table;
    using Value = decltype(entries[0].Value);
    return index >= 0 && index < std::ssize(entries) ? entries[index].Value : Value();
}

template <auto table>
auto ValueNamed(const CustomBehaviour& behaviour, const std::string& name) {
    const auto& entries = behaviour.*table;
    const auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry.Name == name; });
    return ValueAt<table>(behaviour, static_cast<int32_t>(found - entries.begin()));
}

template <auto table>
void DescribeTable(Class<CustomBehaviour>& type, std::string_view field, std::string_view getter) {
    type.Field<table>(field, Authored);
    type.Extension<&ValueAt<table>>(getter, {"index"});
    type.Extension<&ValueNamed<table>>(getter, {"name"});
}

}  // namespace

template <class T>
void NamedValue<T>::Describe(Class<NamedValue>& type) {
    type.template Field<&NamedValue::Name>("Name", Authored);
    type.template Field<&NamedValue::Value>("Value", Authored);
}

void CustomBehaviour::Describe(Class<CustomBehaviour>& type) {
    type.Base<Component>();
    type.Field<&CustomBehaviour::onAwake>("onAwake");
    type.Field<&CustomBehaviour::onStart>("onStart");
    type.Field<&CustomBehaviour::onEnable>("onEnable");
    type.Field<&CustomBehaviour::onDisable>("onDisable");
    type.Field<&CustomBehaviour::onDestroy>("onDestroy");
    DescribeTable<&CustomBehaviour::objs>(type, "objs", "GetGameObject");
    DescribeTable<&CustomBehaviour::vector2s>(type, "vector2s", "GetVector2");
    DescribeTable<&CustomBehaviour::vector3s>(type, "vector3s", "GetVector3");
    DescribeTable<&CustomBehaviour::quaternions>(type, "quaternions", "GetQuaternion");
    DescribeTable<&CustomBehaviour::strings>(type, "strings", "GetString");
    DescribeTable<&CustomBehaviour::bools>(type, "bools", "GetBool");
    DescribeTable<&CustomBehaviour::numbers>(type, "numbers", "GetNumber");
    DescribeTable<&CustomBehaviour::rectoffsets>(type, "rectoffsets", "GetRectOffset");
}

}  // namespace veltrane
