// Members that read or write one property of a transform or a rectangle.

#include <cctype>
#include <string>

#include "reflect/class.h"
#include "shell/tools/targets.h"
#include "shell/tools/tools.h"

namespace veltrane::Game {
namespace {

using T = Transform;
using R = RectTransform;

// A getter or setter of the class `Owner`, reached from a `Target` that is such a transform or its object.
template <class Owner, class Target, auto member>
struct Reach {
    template <class Value>
    static void Read(Target& target, Value& out) {
        out = std::invoke(member, TransformOf<Owner>(target));
    }
    template <class Value, class... Parts>
    static void Write(Target& target, Parts... parts) {
        std::invoke(member, TransformOf<Owner>(target), Value(parts...));
    }
};

// How scripts know the first argument, and what a member reads or writes: "localPosition" for
// "GetGameObjectLocalPosition".
template <class Target>
constexpr const char* targetName = std::is_same_v<Target, GameObject> ? "object"
                                   : std::is_same_v<Target, R>        ? "rect"
                                                                      : "transform";

std::string ValueName(std::string_view member) {
    member.remove_prefix(3);
    if (member.starts_with("GameObject")) member.remove_prefix(10);
    std::string name(member);
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

template <class Target, auto getter, class Owner = T>
void Getter(Class<Tools>& type, std::string_view name) {
    using Value = std::decay_t<std::invoke_result_t<decltype(getter), Owner&>>;
    type.Method<&Reach<Owner, Target, getter>::template Read<Value>>(
        name, {targetName<Target>, ValueName(name).c_str()});
}

template <class Target, auto setter>
void VectorSetter(Class<Tools>& type, std::string_view name) {
    type.Method<&Reach<T, Target, setter>::template Write<Vector3, Vector3>>(
        name, {targetName<Target>, ValueName(name).c_str()});
}

template <class Target, auto setter, class Owner = T>
void NumbersSetter(Class<Tools>& type, std::string_view name) {
    if constexpr (std::is_invocable_v<decltype(setter), Owner&, Vector2>) {
        type.Method<&Reach<Owner, Target, setter>::template Write<Vector2, float, float>>(
            name, {targetName<Target>, "x", "y"});
    } else {
        type.Method<&Reach<Owner, Target, setter>::template Write<Vector3, float, float, float>>(
            name, {targetName<Target>, "x", "y", "z"});
    }
}

// Takes three numbers or a vector.
template <class Target, auto setter>
void Setter(Class<Tools>& type, std::string_view name) {
    NumbersSetter<Target, setter>(type, name);
    VectorSetter<Target, setter>(type, name);
}

// "GetPivot" and "GetGameObjectPivot" for "Pivot", and the two setters if there is one.
template <auto getter, auto setter = nullptr>
void RectProperty(Class<Tools>& type, const std::string& name) {
    Getter<R, getter, R>(type, "Get" + name);
    Getter<GameObject, getter, R>(type, "GetGameObject" + name);
    if constexpr (!std::is_null_pointer_v<decltype(setter)>) {
        NumbersSetter<R, setter, R>(type, "Set" + name);
        NumbersSetter<GameObject, setter, R>(type, "SetGameObject" + name);
    }
}

template <auto setAxis>
void PointInPlane(Transform& transform, float x, float y) {
    (transform.*setAxis)({x, y, 0});
}

Vector2 SizeOf(const RectTransform& rect) { return rect.GetRect().Size(); }

void CopyRectTransformSize(GameObject& to, GameObject& from) {
    TransformOf<R>(to).SetSizeDelta(TransformOf<R>(from).GetSizeDelta());
}

}  // namespace

void Tools::DescribeAccessors(Class<Tools>& type) {
    Getter<T, &T::GetLocalPosition>(type, "GetLocalPosition");
    Getter<T, &T::GetPosition>(type, "GetPosition");
    Setter<T, &T::SetLocalPosition>(type, "SetLocalPosition");
    Setter<T, &T::SetPosition>(type, "SetPosition");
    Getter<T, &T::GetLocalRotation>(type, "GetLocalRotation");
    Getter<T, &T::GetRotation>(type, "GetRotation");
    Setter<T, &T::SetLocalEulerAngles>(type, "SetLocalRotation");
    Setter<T, &T::SetEulerAngles>(type, "SetRotation");
    Getter<T, &T::GetLocalScale>(type, "GetLocalScale");
    Setter<T, &T::SetLocalScale>(type, "SetLocalScale");
    Getter<T, &T::GetForward>(type, "GetForward");
    type.Method<&PointInPlane<&T::SetRight>>("SetRightDirection2D", {"transform", "x", "y"});
    type.Method<&PointInPlane<&T::SetUp>>("SetUpDirection2D", {"transform", "x", "y"});
    type.Method<&PointInPlane<&T::SetForward>>("SetForwardDirection2D", {"transform", "x", "y"});

    Getter<GameObject, &T::GetPosition>(type, "GetGameObjectPosition");
    Getter<GameObject, &T::GetLocalPosition>(type, "GetGameObjectLocalPosition");
    Setter<GameObject, &T::SetPosition>(type, "SetGameObjectPosition");
    Setter<GameObject, &T::SetLocalPosition>(type, "SetGameObjectLocalPosition");
    VectorSetter<GameObject, &T::SetEulerAngles>(type, "SetGameObjectRotation");
    Setter<GameObject, &T::SetLocalEulerAngles>(type, "SetGameObjectLocalRotation");
    Getter<GameObject, &T::GetLocalScale>(type, "GetGameObjectLocalScale");
    Setter<GameObject, &T::SetLocalScale>(type, "SetGameObjectLocalScale");

    RectProperty<&R::GetAnchoredPosition, &R::SetAnchoredPosition>(type, "AnchoredPosition");
    RectProperty<&R::GetAnchoredPosition3D, &R::SetAnchoredPosition3D>(type, "AnchoredPosition3D");
    RectProperty<&SizeOf>(type, "RectSize");
    RectProperty<&R::GetAnchorMax, &R::SetAnchorMax>(type, "AnchorMax");
    RectProperty<&R::GetAnchorMin, &R::SetAnchorMin>(type, "AnchorMin");
    RectProperty<&R::GetOffsetMax, &R::SetOffsetMax>(type, "OffsetMax");
    RectProperty<&R::GetOffsetMin, &R::SetOffsetMin>(type, "OffsetMin");
    RectProperty<&R::GetPivot, &R::SetPivot>(type, "Pivot");
    RectProperty<&R::GetSizeDelta, &R::SetSizeDelta>(type, "SizeDelta");
    type.Method<&CopyRectTransformSize>("CopyRectTransformSize", {"to", "from"});
}

}  // namespace veltrane::Game
