#include "engine/content/graphics/render_texture.h"
#include "engine/world/camera.h"
#include "engine/world/grid.h"
#include "engine/world/physics/collider_2d.h"
#include "engine/world/physics/rigidbody.h"
#include "engine/world/renderers/renderer.h"
#include "reflect/class.h"
#include "shell/tools/tools.h"

namespace veltrane::Game {
namespace {

void GetRenderBounds(const Renderer& renderer, Bounds& out) { out = renderer.GetBounds(); }
void GetRenderBoundsSize(const Renderer& renderer, Vector3& out) { out = renderer.GetBounds().Size(); }
void GetMaterialColor(const Material& material, Color& out) { out = material.GetMainColor(); }

template <class Vector>
void GetGroupItem(const std::vector<Vector>& group, int32_t index, Vector& out) {
    if (index < 0 || index >= std::ssize(group))
        throw Error("the array has no element " + std::to_string(index));
    out = group[index];
}

void RotateVector(Vector3 source, Vector3 axis, float angle, Vector3& out) {
    out = Normalized(AngleAxis(angle, axis) * source);
}

void ForwardRotateVector(Vector3 source, float angle, Vector3& out) {
    RotateVector(source, {0, 0, 1}, angle, out);
}

void GetRigidbody2DVelocity(const Rigidbody2D& body, Vector2& out) { out = body.velocity; }
void SetRigidbody2DVelocityY(Rigidbody2D& body, float y) { body.velocity.y = y; }

float GetColliderHeight(const GameObject& object) {
    const auto* collider = object.GetComponent<Collider2D>();
    return collider ? collider->GetBounds().Size().y : 0;
}

// Where the second camera shows, at the same depth, what the first shows at the position.
void ConvertCameraPosition(const Camera& first, const Camera& second, Vector3 position, Vector3& out) {
    out = second.ScreenToWorldPoint(first.WorldToScreenPoint(position));
}

void ConvertCameraPositionToTarget(const Camera& first, const Camera& second, Vector3 position,
                                   GameObject& target) {
    ConvertCameraPosition(first, second, position, position);
    target.GetTransform().SetPosition(position);
}

void ConvertCameraSourceToTarget(const Camera& first, const Camera& second, const GameObject& source,
                                 GameObject& target) {
    ConvertCameraPositionToTarget(first, second, source.GetTransform().GetPosition(), target);
}

void CellToWorld(const Grid& grid, int32_t x, int32_t y, Vector3& out) { out = grid.CellToWorld({x, y, 0}); }
void WorldToCell(const Grid& grid, float x, float z, Vector3& out) { out = grid.WorldToCell({x, 0, z}); }

}  // namespace

void Tools::DescribeGeometry(Class<Tools>& type) {
    type.Method<&GetRenderBounds>("GetRenderBounds", {"renderer", "bounds"});
    type.Method<&GetRenderBoundsSize>("GetRenderBoundsSize", {"renderer", "size"});
    type.Method<&GetMaterialColor>("GetMaterialColor", {"material", "color"});
    type.Method<&RenderTexture::GetTemporary>(
        "GetTemporary", {"width", "height", "depthBuffer", "format", "readWrite", "antiAliasing"});
    type.Method<&GetGroupItem<Vector2>>("GetVector2GroupItem", {"group", "index", "item"});
    type.Method<&GetGroupItem<Vector3>>("GetVector3GroupItem", {"group", "index", "item"});
    type.Method<&ForwardRotateVector>("ForwardRotateVector", {"source", "angle", "rotated"});
    type.Method<&RotateVector>("RotateVector", {"source", "axis", "angle", "rotated"});
    type.Method<&GetRigidbody2DVelocity>("GetRigidbody2DVelocity", {"body", "velocity"});
    type.Method<&SetRigidbody2DVelocityY>("SetRigidbody2DVelocityY", {"body", "y"});
    type.Method<&GetColliderHeight>("GetColliderHeight", {"object"});
    type.Method<&ConvertCameraPosition>("ConvertCameraPosition",
                                        {"first", "second", "position", "converted"});
    type.Method<&ConvertCameraPositionToTarget>("ConvertCameraPositionToTarget",
                                                {"first", "second", "position", "target"});
    type.Method<&ConvertCameraSourceToTarget>("ConvertCameraSourceToTarget",
                                              {"first", "second", "source", "target"});
    type.Method<&CellToWorld>("CellToWorld", {"grid", "x", "y", "position"});
    type.Method<&WorldToCell>("WorldToCell", {"grid", "x", "z", "cell"});
}

}  // namespace veltrane::Game
