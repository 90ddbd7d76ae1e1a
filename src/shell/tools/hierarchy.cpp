/*
 * Gives scripts calls that search, copy, move, reset and clear parts of the game object tree. The
 * helpers keep no state: each works on the objects passed in. The templated ones accept either an
 * object or its transform and let `TransformOf` even out the difference. `DescribeHierarchy` binds
 * them to the script names, one binding for each form.
 */
#include "reflect/class.h"
#include "shell/tools/targets.h"
#include "shell/tools/tools.h"

namespace veltrane::Game {
namespace {

// Runs from the last child to the first, so the indexes still to come stay valid whether or not a
// destroyed child leaves the list at once. With three children it visits 2, 1, 0.
void ClearChildren(const Transform& parent) {
    for (int32_t index = parent.GetChildCount() - 1; index >= 0; --index) {
        parent.GetChild(index).GetGameObject().Destroy();
    }
}

// The child comes first: "Button/Panel/Canvas".
std::string GetHierarchy(const GameObject& object) {
    // The recursion ends at the object without a parent, whose name gets no slash after it.
    return object.GetName() + (object.GetParent() ? "/" + GetHierarchy(*object.GetParent()) : "");
}

template <class Parent>
void SetParent(Parent& parent, GameObject& child, bool keepWorld) {
    // The parent comes as a reference, so this call cannot detach a child to the root.
    child.GetTransform().SetParent(&TransformOf(parent), keepWorld);
}

template <class Target>
void Normalize(Target& target, bool position, bool rotation, bool scale) {
    // Flags that are off leave their part as it was. The values are local, so a full reset puts
    // the target on its parent's origin at scale 1.
    Transform& transform = TransformOf(target);
    if (position) transform.SetLocalPosition({});
    if (rotation) transform.SetLocalRotation({});
    if (scale) transform.SetLocalScale(Vector3(1));
}

// A direct child wins; after that, each child's tree is searched whole before the next.
GameObject* SearchGameObjectChild(const GameObject& node, std::string_view name) {
    GameObject* found = node.FindChild(name);
    // `!found` stops at the first match. With A/C/X and B/X below the node, X is no direct child,
    // so A's tree is searched first and the deeper A/C/X is returned.
    for (size_t index = 0; !found && index < node.GetChildren().size(); ++index) {
        found = SearchGameObjectChild(*node.GetChildren()[index], name);
    }
    return found;
}

Transform* SearchChild(const Transform& node, std::string_view name) {
    // The search runs on objects; a miss has to stay null here, before a transform is asked for.
    const GameObject* found = SearchGameObjectChild(node.GetGameObject(), name);
    return found ? &found->GetTransform() : nullptr;
}

template <class Parent>
GameObject* GetChild(Parent& parent, std::string_view name) {
    return TransformOf(parent).GetGameObject().FindChild(name);
}

template <class Parent>
Component* GetChildElement(Parent& parent, const ClassInfo& type, std::string_view name) {
    // Only the one child that `FindChild` picks is examined. If it lacks the component, no other
    // child of that name is tried.
    const GameObject* child = GetChild(parent, name);
    return child ? child->GetComponent(type) : nullptr;
}

GameObject& Instantiate(const GameObject& original, GameObject& parent, bool keepWorld) {
    return GameObject::Instantiate(original, &parent.GetTransform(), keepWorld);
}

void ResetChildLocalPosition(const GameObject& parent) {
    // Loops over a copy of the child list, so a change to the list on the way cannot invalidate
    // the iteration. Grandchildren keep their local positions.
    for (const auto& child : std::vector(parent.GetChildren())) {
        if (child) child->GetTransform().SetLocalPosition({});
    }
}

void ReactiveGameObject(GameObject& object) {
    // The object ends up active even if it was inactive before the call.
    object.SetActive(false);
    object.SetActive(true);
}

}  // namespace

void Tools::DescribeHierarchy(Class<Tools>& type) {
    type.Method<&ClearChildren>("ClearChildren", {"parent"});
    type.Method<&GetHierarchy>("GetHierarchy", {"object"});
    type.Method<&SetParent<GameObject>>("SetGameObjectParent", {"parent", "child", "keepWorld"});
    type.Method<&SetParent<Transform>>("SetParent", {"parent", "child", "keepWorld"});
    type.Method<&Normalize<GameObject>>("NormalizeGameObject", {"object", "position", "rotation", "scale"});
    type.Method<&Normalize<Transform>>("NormalizeTransform", {"transform", "position", "rotation", "scale"});
    type.Method<&SearchChild>("SearchChild", {"node", "name"});
    type.Method<&SearchGameObjectChild>("SearchGameObjectChild", {"node", "name"});
    // Both forms share one script name here and in `GetChildElement`, and differ only in the type
    // of `parent`. `SetParent` and `Normalize` use two names instead.
    type.Method<&GetChild<GameObject>>("GetChild", {"parent", "name"});
    type.Method<&GetChild<Transform>>("GetChild", {"parent", "name"});
    type.Method<&GetChildElement<GameObject>>("GetChildElement", {"parent", "componentType", "name"});
    type.Method<&GetChildElement<Transform>>("GetChildElement", {"parent", "componentType", "name"});
    type.Method<&Instantiate>("Instantiate", {"original", "parent", "keepWorld"});
    type.Method<&ResetChildLocalPosition>("ResetChildLocalPosition", {"parent"});
    type.Method<&ReactiveGameObject>("ReactiveGameObject", {"object"});
}

}  // namespace veltrane::Game
