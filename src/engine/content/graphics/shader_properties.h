#pragma once

#include <span>
#include <vector>

#include "base/color.h"
#include "engine/content/graphics/shader.h"
#include "engine/content/graphics/texture.h"

namespace veltrane::inline Engine {

struct ShaderProperty {
    // The last entry of that id, or null.
    static const ShaderProperty* FindIn(std::span<const ShaderProperty> properties, PropertyId id);
    // What a property reads as until it is set.
    static Vector4 DefaultOf(PropertyId id);

    PropertyId id;
    Vector4 value;  // a float is in x
    Ref<Texture> texture;
};

// Values for a shader's uniforms, copied by value.
class ShaderProperties {
public:
    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetColor(PropertyId id, Color value) { SetVector(id, value.ToVector()); }
    void SetVector(PropertyId id, Vector4 value) { Entry(id).value = value; }
    void SetTexture(PropertyId id, Texture* value) { Entry(id).texture = value; }
    // Takes over every value that `other` has.
    void Overlay(const ShaderProperties& other) {
        for (const ShaderProperty& property : other.entries) Entry(property.id) = property;
    }

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    Texture* GetTexture(PropertyId id) const;

    bool HasProperty(PropertyId id) const { return ShaderProperty::FindIn(entries, id) != nullptr; }
    bool IsEmpty() const { return entries.empty(); }
    void Clear() { entries.clear(); }
    std::span<const ShaderProperty> GetEntries() const { return entries; }

private:
    ShaderProperty& Entry(PropertyId id);

    std::vector<ShaderProperty> entries;
};

}  // namespace veltrane::inline Engine
