/*
 * Looks up the engine's built-in shaders, materials and meshes by name. The value reader asks here
 * before its resolver, so null only means that the search goes on.
 */
#include "engine/content/layout/stock_assets.h"

#include "engine/content/graphics/material.h"
#include "engine/content/graphics/mesh.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

EngineObject* FindStockAsset(std::string_view name, const ClassInfo& type) {
    if (&type == &ClassOf<Shader>()) return Shader::Find(name);
    if (&type == &ClassOf<Material>()) {
        if (name == "UI") return &Material::DefaultUi();
        if (name == "Unlit") return &Material::DefaultUnlit();
        if (name == "Lit") return &Material::DefaultLit();
    }
    if (&type == &ClassOf<Mesh>()) {
        if (name == "Quad") return &Mesh::Quad();
        if (name == "Cube") return &Mesh::Cube();
        if (name == "Sphere") return &Mesh::Sphere();
    }
    // Classes are compared by address, so a base or derived class of the three ends here too.
    return nullptr;
}

}  // namespace veltrane::inline Engine
