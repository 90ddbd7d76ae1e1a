/*
 * Places an object relative to its parent and works out where that is in the world. The local
 * position, rotation and scale are what is stored; world setters convert to them through the
 * parent, and the world matrix is a cache rebuilt on demand. Whatever changes a local value or the
 * parent has to call Invalidate, which marks the cache stale here and in the objects below. The
 * hierarchy itself belongs to GameObject, so parent and children are looked up there.
 */
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// An axis scaled to 0 cannot be undone, so it gives 0 and not infinity or NaN: (4, 6, 8) by (2, 0,
// 4) is (2, 0, 2).
Vector3 DivideOrZero(Vector3 value, Vector3 divisor) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
    return value;
}

// Backs both the parent property and the SetParent that takes one argument.
void SetParentKeepingWorld(Transform& self, Transform* parent) { self.SetParent(parent, true); }

}  // namespace

void Transform::Describe(Class<Transform>& type) {
    using T = Transform;
    type.Base<Component>();
    type.Property<&T::GetLocalPosition, &T::SetLocalPosition>("localPosition", Authored | Scripted);
    // Layouts may give either; a copy takes the exact rotation, which comes second.
    type.Property<&T::GetLocalEulerAngles, &T::SetLocalEulerAngles>("localEulerAngles", Authored | Scripted);
    type.Property<&T::GetLocalRotation, &T::SetLocalRotation>("localRotation", Authored | Scripted);
    type.Property<&T::GetLocalScale, &T::SetLocalScale>("localScale", Authored | Scripted);
    type.Property<&T::GetPosition, &T::SetPosition>("position");
    type.Property<&T::GetRotation, &T::SetRotation>("rotation");
    type.Property<&T::GetEulerAngles, &T::SetEulerAngles>("eulerAngles");
    type.Property<&T::GetLossyScale>("lossyScale");
    type.Property<&T::GetRight, &T::SetRight>("right");
    type.Property<&T::GetUp, &T::SetUp>("up");
    type.Property<&T::GetForward, &T::SetForward>("forward");
    type.Property<&T::GetParent, &SetParentKeepingWorld>("parent");
    type.Property<&T::GetChildCount>("childCount");
    type.Method<&T::Rotate>("Rotate", {"eulers"});
    type.Method<&T::LookAt>("LookAt", {"worldPosition"});
    type.Method<&T::TransformPoint>("TransformPoint", {"position"});
    type.Method<&T::InverseTransformPoint>("InverseTransformPoint", {"position"});
    type.Extension<&SetParentKeepingWorld>("SetParent", {"parent"});
    type.Method<&T::SetParent>("SetParent", {"parent", "worldPositionStays"});
    type.Method<&T::GetChild>("GetChild", {"index"});
    type.Method<&T::Find>("Find", {"path"});
    type.Method<&T::GetSiblingIndex>("GetSiblingIndex");
    type.Method<&T::SetSiblingIndex>("SetSiblingIndex", {"index"});
}

void Transform::StoreLocalPosition(Vector3 value) {
    // One NaN would spread through the matrices of all descendants, so such values are dropped. An
    // unchanged value returns early to keep the cached matrices.
    if (!IsFinite(value) || value == localPosition) return;
    localPosition = value;
    Invalidate();
}

void Transform::SetLocalRotation(Quaternion value) {
    const float length = glm::length(value);
    if (!std::isfinite(length) || value == localRotation) return;
    // A rotation that is already of unit length is stored bit for bit, so a copy compares equal to
    // its source. Others are scaled to length 1, and glm turns a zero quaternion into the
    // identity.
    localRotation = std::abs(length - 1) < 1e-6f ? value : glm::normalize(value);
    Invalidate();
}

void Transform::SetLocalScale(Vector3 value) {
    if (!IsFinite(value) || value == localScale) return;
    localScale = value;
    Invalidate();
}

void Transform::SetPosition(Vector3 value) {
    const Transform* parent = GetParent();
    if (IsFinite(value)) SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetRotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion value) {
    const Transform* parent = GetParent();
    // World rotation is the parent's times the local one, so the parent's is taken off from the
    // left. The conjugate serves as the inverse because stored rotations have unit length.
    SetLocalRotation(parent ? glm::conjugate(parent->GetRotation()) * value : value);
}

Vector3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    // Multiplied axis by axis, without regard to rotations in between, so it is only approximate
    // where a rotated child sits under an unevenly scaled parent.
    return parent ? parent->GetLossyScale() * localScale : localScale;
}

void Transform::SetWorldPlacement(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Transform* parent = GetParent();
    SetPosition(position);
    SetRotation(rotation);
    // A world scale of 6 under a parent of 2 is stored as 3.
    SetLocalScale(parent ? DivideOrZero(scale, parent->GetLossyScale()) : scale);
}

const Matrix4& Transform::GetLocalToWorld() const {
    if (!stale) return localToWorld;
    static uint32_t lastRevision = 0;
    localToWorld = glm::mat4_cast(localRotation);
    // Scaling the columns of the rotation applies scale first, then rotation; the fourth column
    // adds the position last.
    for (int axis = 0; axis < 3; ++axis) localToWorld[axis] *= localScale[axis];
    localToWorld[3] = Vector4(localPosition, 1);
    if (const Transform* parent = GetParent()) localToWorld = parent->GetLocalToWorld() * localToWorld;
    // The counter is shared by all transforms, so a rebuilt matrix gets a higher number than any
    // before it, until the counter wraps.
    worldRevision = ++lastRevision;
    stale = false;
    return localToWorld;
}

uint32_t Transform::GetWorldRevision() const {
    // The revision moves only when the matrix is rebuilt, so a pending change has to be worked in
    // first. Several changes between two calls show up as one.
    GetLocalToWorld();
    return worldRevision;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = GetParent();
    // Undoes the outermost parent first, then position, rotation and scale at each level. Without
    // a parent or rotation, at position (1, 0, 0) and scale 2, world (5, 0, 0) becomes (2, 0, 0).
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return DivideOrZero(glm::conjugate(localRotation) * (inParent - localPosition), localScale);
}

Transform* Transform::GetParent() const {
    const GameObject* parent = GetGameObject().GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    GameObject& object = GetGameObject();
    GameObject* oldParent = object.GetParent();
    GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
    if (newParent == oldParent) return;
    object.CheckNewParent(newParent);

    // Read before Link, since all three are computed through the present parent.
    const Vector3 position = GetPosition(), scale = GetLossyScale();
    const Quaternion rotation = GetRotation();
    object.Link(newParent);
    // The local values have not changed, yet they now mean another place in the world.
    Invalidate();
    OnReparented();
    // Whoever heard of the move may have destroyed the object.
    if (IsDestroyed()) return;
    if (keepWorld) SetWorldPlacement(position, rotation, scale);
    object.AnnounceMove(oldParent);
}

int32_t Transform::GetChildCount() const {
    return static_cast<int32_t>(GetGameObject().GetChildren().size());
}

Transform& Transform::GetChild(int32_t index) const {
    if (index < 0 || index >= GetChildCount())
        throw Error(GetName() + " has no child " + std::to_string(index));
    return GetGameObject().GetChildren()[index]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    const GameObject* child = GetGameObject().FindChild(path);
    return child ? &child->GetTransform() : nullptr;
}

int32_t Transform::GetSiblingIndex() const {
    const auto* siblings = GetGameObject().Siblings();
    if (!siblings) return 0;
    const Object* self = &GetGameObject();
    return static_cast<int32_t>(std::find(siblings->begin(), siblings->end(), self) - siblings->begin());
}

void Transform::SetSiblingIndex(int32_t index) {
    // A negative index arrives as a very large one: -1 becomes 4294967295.
    GetGameObject().MoveAmongSiblings(static_cast<uint32_t>(index));
}

void Transform::TakeOver(const Transform& old) {
    localRotation = old.localRotation;
    localScale = old.localScale;
    // Invalidate stops at a transform that is already stale, so the flag is cleared to make it
    // reach the children.
    stale = false;
    Invalidate();
    OnReparented();
    SetLocalPosition(old.localPosition);
    // Walks a copy, so the list of children may change during OnReparented.
    for (const auto& child : std::vector(GetGameObject().GetChildren())) {
        if (child) child->GetTransform().OnReparented();
    }
}

void Transform::Invalidate() {
    // A stale transform has only stale ones below it, because rebuilding a child's matrix rebuilds
    // its parent's too. The walk can therefore stop here, and moving a large tree many times
    // between reads costs one walk.
    if (std::exchange(stale, true) || IsDestroyed()) return;
    for (const auto& child : GetGameObject().GetChildren()) child->GetTransform().Invalidate();
}

}  // namespace veltrane::inline Engine
