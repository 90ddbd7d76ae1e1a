#pragma once

#include <string_view>

#include "base/maths.h"
#include "engine/scene/component.h"

namespace veltrane::inline Engine {

// Where an object stands, relative to its parent. Every setter ignores a value with a NaN or an infinity.
class Transform : public Component {
public:
    static void Describe(Class<Transform>& type);

    Vector3 GetLocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 value) { StoreLocalPosition(value); }
    Quaternion GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 GetLocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    Vector3 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);

    Vector3 GetPosition() const { return GetLocalToWorld()[3]; }
    void SetPosition(Vector3 value);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion value);
    Vector3 GetEulerAngles() const { return ToEuler(GetRotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
    // Exact unless an ancestor is both turned and unevenly scaled.
    Vector3 GetLossyScale() const;
    void SetWorldPlacement(Vector3 position, Quaternion rotation, Vector3 scale);

    Vector3 GetRight() const { return GetRotation() * Vector3(1, 0, 0); }
    void SetRight(Vector3 direction) { SetRotation(FromToRotation({1, 0, 0}, direction)); }
    Vector3 GetUp() const { return GetRotation() * Vector3(0, 1, 0); }
    void SetUp(Vector3 direction) { SetRotation(FromToRotation({0, 1, 0}, direction)); }
    Vector3 GetForward() const { return GetRotation() * Vector3(0, 0, 1); }
    void SetForward(Vector3 direction) { SetRotation(LookRotation(direction)); }

    // About the object's own axes.
    void Rotate(Vector3 degrees) { SetLocalRotation(localRotation * FromEuler(degrees)); }
    void LookAt(Vector3 point) { SetForward(point - GetPosition()); }

    const Matrix4& GetLocalToWorld() const;
    // Differs from an earlier reading when the world matrix may have changed since.
    uint32_t GetWorldRevision() const;
    Vector3 TransformPoint(Vector3 local) const { return GetLocalToWorld() * Vector4(local, 1); }
    // An axis scaled to zero gives the coordinate 0; the other axes are not affected.
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* GetParent() const;
    // Null moves the object to the top of the scene. Throws for a parent below the object itself.
    void SetParent(Transform* parent, bool keepWorld);
    int32_t GetChildCount() const;
    Transform& GetChild(int32_t index) const;
    // A child by name, or a descendant by a path with "/".
    Transform* Find(std::string_view path) const;
    int32_t GetSiblingIndex() const;
    // An index out of range means last.
    void SetSiblingIndex(int32_t index);

protected:
    void StoreLocalPosition(Vector3 value);

    // The object has a new parent, or its parent a new transform. Also outside the scene and while
    // inactive, and before any component hears of it.
    virtual void OnReparented() {}

private:
    friend class GameObject;

    void TakeOver(const Transform& old);
    void Invalidate();

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1};
    // When the matrix is stale, so are those of all descendants.
    mutable bool stale = true;
    mutable uint32_t worldRevision = 0;
    mutable Matrix4 localToWorld;
};

}  // namespace veltrane::inline Engine
