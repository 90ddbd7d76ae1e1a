/*
 * Provides the three built-in shaders and the table that turns property names into ids. The
 * shaders are made on first use, whether by Find or by their own functions. The table is shared by
 * the whole program, so a name has the same id for every material and property block.
 */
#include "engine/content/graphics/shader.h"

#include <map>

#include "engine/content/graphics/builtin_asset.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Only `main` is defined here; names such as `uv`, `color` and `_Color` have to be declared ahead
// of it.
constexpr const char* unlitSource = "void main() { fragColor = texture(_MainTex, uv) * color * _Color; }";

// Light scales the colour but not the alpha.
constexpr const char* litSource = R"(
void main() {
    vec4 surface = texture(_MainTex, uv) * color * _Color;
    fragColor = vec4(surface.rgb * LightAt(worldPosition, worldNormal), surface.a);
})";

// Names with constant ids are entered first. New names are numbered by the size of the table, so
// the first gets 3, and the constants have to lie below that.
struct PropertyNames {
    std::map<std::string, PropertyId, std::less<>> ids{
        {"_Color", Shader::colorId}, {"_MainTex", Shader::mainTexId}, {"_MainTex_ST", Shader::mainTexStId}};
};

}  // namespace

void Describe(Enum<BlendMode>& type) {
    type.Names({"Opaque", "Alpha", "Additive", "Multiply", "Premultiplied"});
}
void Describe(Enum<CullMode>& type) { type.Names({"Off", "Front", "Back"}); }

void Shader::Describe(Class<Shader>& type) {
    type.Base<EngineObject>();
    type.Method<&Find>("Find", {"name"});
    type.Method<&PropertyToID>("PropertyToID", {"name"});
}

Shader::Shader(std::string name, std::string source, RenderState defaultState)
    : source(std::move(source)), defaultState(defaultState) {
    SetName(std::move(name));
}

PropertyId Shader::PropertyToID(std::string_view name) {
    auto& ids = NeverDestroyed<PropertyNames>().ids;
    auto found = ids.find(name);
    // Entries are never removed, so the size is always an unused number and an id stays valid once
    // given.
    if (found == ids.end()) found = ids.emplace(name, static_cast<PropertyId>(ids.size())).first;
    return found->second;
}

// Knows the built-in names only, in exactly this spelling; others give null.
Shader* Shader::Find(std::string_view name) {
    if (name == "UI") return &Ui();
    if (name == "Unlit") return &Unlit();
    return name == "Lit" ? &Lit() : nullptr;
}

Shader& Shader::Ui() {
    // Shares the unlit source and differs in its state: without a depth test, nearer things
    // already drawn do not hide it.
    return BuiltinAsset([] { return Make<Shader>("UI", unlitSource, RenderState{.depthTest = false}); });
}

Shader& Shader::Unlit() {
    return BuiltinAsset([] { return Make<Shader>("Unlit", unlitSource); });
}

Shader& Shader::Lit() {
    return BuiltinAsset([] {
        return Make<Shader>(
            "Lit", litSource,
            RenderState{.blend = BlendMode::Opaque, .cull = CullMode::Back, .depthWrite = true});
    });
}

}  // namespace veltrane::inline Engine
