/*
 * Looks shader properties up in a flat list by linear search and falls back to a default for ids
 * that were never set. ShaderProperties adds entries through Entry alone, which reuses the entry
 * of a known id, so each id occurs once in it.
 */
#include "engine/content/graphics/shader_properties.h"

#include <algorithm>

namespace veltrane::inline Engine {

const ShaderProperty* ShaderProperty::FindIn(std::span<const ShaderProperty> properties, PropertyId id) {
    // Searching from the back lets a later entry override an earlier one when the span holds an id
    // twice.
    const auto found = std::ranges::find(properties.rbegin(), properties.rend(), id, &ShaderProperty::id);
    return found == properties.rend() ? nullptr : &*found;
}

Vector4 ShaderProperty::DefaultOf(PropertyId id) {
    if (id == Shader::colorId) return Vector4(1);
    return id == Shader::mainTexStId ? Vector4(1, 1, 0, 0) : Vector4(0);
}

Color ShaderProperties::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Vector4 ShaderProperties::GetVector(PropertyId id) const {
    const ShaderProperty* property = ShaderProperty::FindIn(entries, id);
    return property ? property->value : ShaderProperty::DefaultOf(id);
}

Texture* ShaderProperties::GetTexture(PropertyId id) const {
    const ShaderProperty* property = ShaderProperty::FindIn(entries, id);
    return property ? property->texture.Get() : nullptr;
}

// The reference holds until the next new id, as emplace_back may move the entries.
ShaderProperty& ShaderProperties::Entry(PropertyId id) {
    const auto found = std::ranges::find(entries, id, &ShaderProperty::id);
    return found != entries.end() ? *found : entries.emplace_back(ShaderProperty{id});
}

}  // namespace veltrane::inline Engine
