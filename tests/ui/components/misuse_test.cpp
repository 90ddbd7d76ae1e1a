// Goes through the members of all UI components and effects, so that a new one is covered from the start.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>

#include "engine/canvas/graphic.h"
#include "engine/content/layout.h"
#include "engine/scene/game_object.h"
#include "reflect/class.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/pointer/pointer.h"

namespace veltrane::test {
namespace {

// 3e38 is just below the largest float, so doubling it already gives infinity; NaN spreads through
// arithmetic and makes ordered comparisons false, which slips past a simple range check.
constexpr float extremes[] = {0, -1, 3e38f, std::numeric_limits<float>::quiet_NaN()};

// The component is added to "subject", beside whatever it may work on, and its references lead to "other".
std::string RigFor(const ClassInfo& type) {
    std::string references;
    for (const PropertyInfo* property : type.AuthoredProperties()) {
        if (property->type->kind != Kind::Object) continue;
        const std::string_view wanted = property->type->classInfo().ShortName();
        // These are the kinds of object that "other" can supply. A reference of another class
        // stays unset, and so do the two viewport properties.
        for (const char* offered : {"GameObject", "Transform", "RectTransform", "Camera", "RawImage"}) {
            if (wanted == offered && property->name != "m_Viewport" && property->name != "viewport")
                references += fmt::format(R"(, "{}": "other")", property->name);
        }
    }
    // A graphic under test serves as the subject's graphic itself. A mesh effect gets a Text whose
    // vertices it can alter, and the rest get an Image for the pointer to hit.
    const char* graphic = type.IsA(ClassOf<Graphic>())      ? ""
                          : type.IsA(ClassOf<MeshEffect>()) ? R"({"type": "Text", "text": "a b"},)"
                                                            : R"({"type": "Image"},)";
    // Doubled braces print as one. The graphic brings its trailing comma and the references their
    // leading one, so either may be empty without spoiling the JSON. The component under test
    // comes last, after the neighbours it may work with.
    return fmt::format(R"({{"name": "rig", "components": [{{"type": "RectTransform"}}], "children": [
        {{"name": "subject", "components": [
            {{"type": "RectTransform", "sizeDelta": [300, 300]}}, {} {{"type": "Camera"}}, {{"type": "MeshFilter",
              "sharedMesh": "Quad"}}, {{"type": "MeshRenderer"}}, {{"type": "{}"{}}}],
         "children": [{{"name": "other", "components": [
            {{"type": "RectTransform", "sizeDelta": [900, 900]}}, {{"type": "Camera"}}, {{"type": "RawImage"}}],
            "children": [{{"name": "item", "components": [{{"type": "RectTransform"}}]}}]}}]}}]}})",
                       graphic, type.name, references);
}

// False for a property that holds no numbers.
bool SetAll(const PropertyInfo& property, Object& component, float number) {
    Value value(*property.type);
    // Writes only when T is exactly the property's type, so at most one of the four attempts below
    // takes effect, and the || chain stops there.
    const auto fill = [&]<class T>(T filled) {
        if (property.type == &typeOf<T>) *static_cast<T*>(value.Get()) = filled;
        return property.type == &typeOf<T>;
    };
    const bool filled = fill(number) || fill(Vector2(number)) || fill(Vector3(number)) || fill(ToInt(number));
    if (filled) property.set(&component, value.Get());
    return filled;
}

void ExpectFinite(const GameObject& rig) {
    std::vector<Transform*> transforms;
    // Inactive objects count too, as a component may have hidden what it spoiled.
    rig.GetComponentsInChildren(transforms, Inactive::Include);
    for (const Transform* each : transforms) {
        EXPECT_TRUE(IsFinite(each->GetLocalPosition()) && IsFinite(each->GetLocalRotation()) &&
                    IsFinite(each->GetLocalScale()))
            << each->GetName();
    }
}

std::vector<const ClassInfo*> ShellComponents() {
    std::vector<const ClassInfo*> types = ClassRegistry::Classes();
    // Drops the engine's own classes, those that cannot be created and those that are not
    // components. The list is a copy, so the registry keeps its own.
    std::erase_if(types, [](const ClassInfo* type) {
        return type->name.starts_with("Engine.") || !type->create || !type->IsA(ClassOf<Component>());
    });
    return types;
}

Component& SubjectOf(const GameObject& rig, const ClassInfo& type) {
    // Works on a layout and on its instance alike, as both have a child named "subject". Neither
    // pointer is tested, so the rig must come from RigFor with the same type.
    return *rig.FindChild("subject")->GetComponent(type);
}

// Stops touching the rig once that is gone.
void Use(const Handle<GameObject>& rig) {
    // The click and the first drag start in the middle of the canvas, over the subject. The second
    // drag starts at (20, 20), outside the 300 wide subject but within the reach of its 900 wide
    // child.
    Click({270, 480});
    Drag({270, 480}, {20, 20}, 2);
    Drag({20, 20}, {100, 100}, 2);
    // Any step before may have run a callback that destroyed the rig, so the handle is tested anew
    // before each use.
    if (rig) rig->GetTransform().SetLocalPosition({40, 0, 0});
    if (rig) RectTransform::Of(*rig->FindChild("subject"))->SetSize({200, 200});
    // Four long frames move timed effects on by 1.2 seconds; the frame of no length catches
    // divisions by the time step.
    RunFrames(4, 0.3);
    RunFrames(1, 0);
}

TEST(Misuse, AnExtremeSettingNeitherThrowsNorSpoilsATransform) {
    Canvas& canvas = MakeInteractiveCanvas();
    int tried = 0;
    for (const ClassInfo* type : ShellComponents()) {
        for (const PropertyInfo* property : type->AuthoredProperties()) {
            for (const float extreme : extremes) {
                SCOPED_TRACE(fmt::format("{}.{} = {}", type->name, property->name, extreme));
                // Each number gets a fresh layout and is set before instantiation, so the copy
                // starts its life with it and no earlier extreme lingers.
                const Ref<GameObject> layout = BuildLayout(RigFor(*type));
                // Whether a property holds numbers does not depend on the number, so the other
                // extremes can be skipped.
                if (!SetAll(*property, SubjectOf(*layout, *type), extreme)) break;
                ++tried;

                GameObject& rig = GameObject::Instantiate(*layout, &canvas.GetTransform());
                Use(rig);
                ExpectFinite(rig);
                // Destroyed before the log is read, so that problems raised on the way out count
                // as well.
                rig.DestroyNow();
                EXPECT_THAT(TakeProblems(), testing::IsEmpty());
            }
        }
    }
    // Without this, an empty class list or a SetAll that matches nothing would let the test pass
    // untried.
    EXPECT_GT(tried, 0);
}

// Stands in for a handler of any signature, as it reads no argument and writes no result. The
// handle turns empty with the object, so a second call does nothing.
struct Destroyer final : ForeignFunction {
    void Invoke(const Signature&, void* const*, void*) override {
        if (victim) victim->DestroyNow();
    }

    Handle<GameObject> victim;
};

TEST(Misuse, AHandlerMayDestroyItsOwnElement) {
    Canvas& canvas = MakeInteractiveCanvas();
    std::vector<std::string> called;
    for (const ClassInfo* type : ShellComponents()) {
        if (type->name == "VideoEventListener") continue;  // needs a player
        // The walk over the bases brings in the callbacks that a class inherits.
        for (const ClassInfo* owner = type; owner; owner = owner->base) {
            for (const PropertyInfo& property : owner->properties) {
                if (property.type->kind != Kind::Callback || !property.set) continue;
                SCOPED_TRACE(type->name + "." + property.name);
                const Handle<GameObject> rig =
                    GameObject::Instantiate(*BuildLayout(RigFor(*type)), &canvas.GetTransform());
                const auto destroyer = std::make_shared<Destroyer>();
                destroyer->victim = rig;
                const Value handler(*property.type);
                property.type->setTarget(handler.Get(), destroyer);
                // The setter takes an untyped pointer, so the component has to be turned into an
                // Object pointer first; the compiler could not notice a wrong base address.
                property.set(static_cast<Object*>(&SubjectOf(*rig, *type)), handler.Get());

                Use(rig);
                // A rig that is still there means its callback did not fire, which is no failure
                // by itself.
                if (rig) {
                    rig->DestroyNow();
                } else {
                    called.push_back(type->name + "." + property.name);
                }
                EXPECT_THAT(TakeProblems(), testing::IsEmpty());
            }
        }
    }
    // Makes sure that Use still reaches handlers: these callbacks must have fired and destroyed
    // their rigs, and others may be in the list as well.
    EXPECT_THAT(called,
                testing::IsSupersetOf({"UIClickListener.onClick", "JoystickListener.onJoystickBegin",
                                       "InputListener.onDragBegin", "OrbScrollRect.BeginDragCallback",
                                       "CameraScrollControl.onProgressChange", "LumTweenScale.onFinished"}));
}

}  // namespace
}  // namespace veltrane::test
