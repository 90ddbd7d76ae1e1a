/*
 * Describes materials and property blocks to scripts, and makes copies and the shared default
 * materials. Both classes inherit their values from ShaderProperties, so one template gives them
 * the same getters and setters.
 */
#include "engine/content/graphics/material.h"

#include "engine/content/graphics/builtin_asset.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Scripts may name a property by its text or by its id.
template <class T, class Value, Value (ShaderProperties::*get)(PropertyId) const,
          void (ShaderProperties::*set)(PropertyId, Value)>
struct Accessors {
    // Turns the text into an id and then calls the same member as the overload by id, so both
    // reach one value.
    static Value GetByName(T& self, std::string_view name) { return (self.*get)(Shader::PropertyToID(name)); }
    static void SetByName(T& self, std::string_view name, Value value) {
        (self.*set)(Shader::PropertyToID(name), value);
    }

    // For "Float" this adds GetFloat and SetFloat twice each, once by name and once by id.
    static void AddTo(Class<T>& type, const std::string& kind) {
        type.template Extension<&GetByName>("Get" + kind, {"name"});
        type.template Method<get>("Get" + kind, {"id"});
        type.template Extension<&SetByName>("Set" + kind, {"name", "value"});
        type.template Method<set>("Set" + kind, {"id", "value"});
    }
};

template <class T>
void DescribeProperties(Class<T>& type) {
    using P = ShaderProperties;
    Accessors<T, float, &P::GetFloat, &P::SetFloat>::AddTo(type, "Float");
    Accessors<T, Color, &P::GetColor, &P::SetColor>::AddTo(type, "Color");
    Accessors<T, Vector4, &P::GetVector, &P::SetVector>::AddTo(type, "Vector");
    Accessors<T, Texture*, &P::GetTexture, &P::SetTexture>::AddTo(type, "Texture");
}

Ref<Material> CopyOf(const Material& original) { return original.Clone(); }

// Each shader function makes another instance of this template, whose lambda has a type of its
// own. BuiltinAsset keeps one slot per lambda type, so the defaults stay apart.
template <Shader& (*shader)()>
Material& DefaultFor() {
    return BuiltinAsset([] {
        Ref<Material> material = Make<Material>(shader());
        material->SetName("Default " + shader().GetName());
        return material;
    });
}

}  // namespace

void Material::Describe(Class<Material>& type) {
    using T = Material;
    type.Base<EngineObject>();
    type.Constructor<Shader&>({"shader"});
    type.Factory<&CopyOf>({"source"});
    type.Property<&T::GetShader, &T::SetShader>("shader");
    // Shorthand for the `_Color` and `_MainTex` properties: a value set here also shows through
    // GetColor and GetTexture.
    type.Property<&T::GetMainColor, &T::SetMainColor>("color");
    type.Property<&T::GetMainTexture, &T::SetMainTexture>("mainTexture");
    type.Property<&T::GetRenderQueue, &T::SetRenderQueue>("renderQueue");
    DescribeProperties(type);
}

void MaterialPropertyBlock::Describe(Class<MaterialPropertyBlock>& type) {
    type.Constructor<>();
    type.Property<&ShaderProperties::IsEmpty>("isEmpty");
    type.Method<&ShaderProperties::Clear>("Clear");
    DescribeProperties(type);
}

Material& Material::DefaultUi() { return DefaultFor<&Shader::Ui>(); }
Material& Material::DefaultUnlit() { return DefaultFor<&Shader::Unlit>(); }
Material& Material::DefaultLit() { return DefaultFor<&Shader::Lit>(); }

Ref<Material> Material::Clone() const {
    Ref<Material> copy = Make<Material>(GetShader());
    copy->SetName(GetName());
    // The cast limits the assignment to the property values and leaves the object's own identity
    // alone.
    static_cast<ShaderProperties&>(*copy) = *this;
    // Must follow construction, which filled in the shader's default state. The queue is copied as
    // an optional, so a copy of a material that never set one still follows its own blend mode.
    copy->state = state;
    copy->renderQueue = renderQueue;
    return copy;
}

// An opaque material without a queue gets 2000 and any other blend mode 3000; a queue of 2450 set
// by hand wins over both.
int32_t Material::GetRenderQueue() const {
    return renderQueue.value_or(state.blend == BlendMode::Opaque ? opaqueQueue : transparentQueue);
}

}  // namespace veltrane::inline Engine
