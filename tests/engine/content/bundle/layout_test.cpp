/*
 * Checks how BuildLayout turns JSON into a tree of objects: the order in which values are set, how
 * references find their targets, and what is said about a fault. The valid layouts are read back
 * through Holder, whose factor depends on other values being set first. The faulty ones are
 * compared by message, which has to lead from the file through the object and the field to the
 * cause.
 */
#include "engine/content/layout.h"

#include <gmock/gmock.h>

#include "engine/content/bundle/holder.h"

namespace veltrane {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Layout, SetsValuesInTheOrderDescribedAfterTheTransforms) {
    // The text puts factor before count and the transform last, the opposite of the order needed.
    // The scale must be set first, then count, then factor: 2 * 3 * 10 = 60. Any other order would
    // use a count of 0 or a scale that is not yet 10.
    const auto root = BuildLayout(R"({"name": "Top", "active": false, "layer": 5, "components": [
        {"type": "Holder", "factor": 2, "count": 3, "mood": ["Cross", "Loud"], "size": {"y": 1}, // a comment
         "colors": ["#ff0000", "#00ff0000", [0, 0, 1]], "curve": [[0, 1], [2, 5]]},
        {"type": "Transform", "localScale": [10]}]})");

    EXPECT_FALSE(root->IsActiveSelf());
    EXPECT_EQ(root->GetLayer(), 5);
    const Holder& holder = *root->GetComponent<Holder>();
    // A built layout serves as a pattern to copy from, so its components have not been started.
    EXPECT_FALSE(holder.IsCreated());
    EXPECT_EQ(holder.product, 60);
    EXPECT_EQ(holder.mood, Mood{6});
    // An object sets only the parts it names, so x and z keep the 7 they had.
    EXPECT_EQ(holder.size, Vector3(7, 1, 7));
    // A colour without an alpha, as six digits or three numbers, is opaque, while the last two of
    // eight digits set it to 0.
    EXPECT_EQ(holder.colors, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 1}}));
    EXPECT_EQ(holder.curve.Evaluate(2), 5);
}

TEST(Layout, ResolvesEveryFormOfReference) {
    // A bare name is looked for in the whole layout, a leading slash starts at the top, and dots
    // start at the object that has the component. Both children have a Label, so it is always
    // given with a path here.
    const auto root = BuildLayout(R"({"name": "Top", "children": [
        {"name": "A", "children": [{"name": "Label"}], "components": [{"type": "Holder", "other": "B:Transform",
            "objects": ["B", "B/Label", "/Top/A/Label", ".", "..", "./Label", "../B/Label", null]}]},
        {"name": "B", "children": [{"name": "Label"}], "components": [{"type": "Holder"}]}]})");

    // The comparison is made in a copy, so the references must have been turned from the objects
    // of the layout to those of the copy.
    GameObject& copy = GameObject::Instantiate(*root);
    const auto at = [&](std::string_view path) { return Handle<GameObject>(copy.FindChild(path)); };
    const Holder& holder = *at("A")->GetComponent<Holder>();
    EXPECT_EQ(holder.objects, (std::vector<Handle<GameObject>>{at("B"), at("B/Label"), at("A/Label"), at("A"),
                                                               copy, at("A/Label"), at("B/Label"), nullptr}));
    EXPECT_EQ(holder.other.Get(), &at("B")->GetTransform());
}

TEST(Layout, AFaultInAComponentNamesTheFileAndThePlace) {
    // 4294967296 is one more than a uint32_t holds, and 1e300 is too large for a float. The empty
    // list passes as a colour, so the fault is at index 1. "../.." leads from A past the top.
    const std::pair<std::string, std::string> cases[] = {
        {R"("type": "Nothing")", R"(unknown type "Nothing")"},
        {R"("type": "Vector3")", "a Vector3 cannot stand for a Component"},
        {R"("count": 1)", R"("type" must name)"},
        {R"("type": "Holder", "cuont": 1)", R"(Holder: unknown field "cuont")"},
        {R"("type": "Holder", "count": -1)", "Holder.count: the number is out of range"},
        {R"("type": "Holder", "count": 4294967296)", "Holder.count: the number is out of range"},
        {R"("type": "Holder", "count": 1.5)", "Holder.count: expected a whole number"},
        {R"("type": "Holder", "size": [1, 1e300])", "Holder.size.y: the number is out of range"},
        {R"("type": "Holder", "size": [1, 2, 3, 4])", "Holder.size: a Vector3 has 3 values, not 4"},
        {R"("type": "Holder", "mood": "Sad")", R"(Holder.mood: "Sad" is not one of Calm, Cross, Loud)"},
        {R"("type": "Holder", "colors": [[], "#12345g"])", R"(Holder.colors[1]: "#12345g" is not a colour)"},
        {R"("type": "Holder", "objects": ["Gone"])", R"(Holder.objects[0]: the layout has no object "Gone")"},
        {R"("type": "Holder", "objects": ["../.."])", "Holder.objects[0]: the layout has no object"},
        {R"("type": "Holder", "objects": [""])", "Holder.objects[0]: the layout has no object"},
        {R"("type": "Holder", "objects": ["Top"])", R"(Holder.objects[0]: "Top" is ambiguous)"},
        {R"("type": "Holder", "other": ".")", "Holder.other: Top/A has more than one Component"},
        {R"("type": "Holder", "other": "..:Holder")", "Holder.other: Top has no Holder"},
        {R"("type": "Holder", "other": {"type": "Holder"})", "Holder.other: a component is referred to"},
        {R"("type": "Holder", "text": "a.txt")",
         R"(Holder.text: no loaded bundle has the TextAsset "a.txt")"},
    };
    // The component goes into Top/A. The root and its first child are both called Top, which makes
    // that name ambiguous, and A has a Transform beside its Holder, so "." alone does not say
    // which component is meant.
    for (const auto& [component, fault] : cases) {
        const std::string json =
            R"({"name": "Top", "children": [{"name": "Top"}, {"name": "A", "components": [{)" + component +
            "}]}]}";
        EXPECT_THAT([&] { BuildLayout(json, "ui/a.prefab"); },
                    ThrowsMessage<Error>(HasSubstr("ui/a.prefab: Top/A: " + fault)));
    }
}

TEST(Layout, RefusesWhatIsNoTree) {
    // An object without a name goes by that of its file, hence the "a" after "a.prefab". The
    // brackets nested 100000 deep must be refused by a limit, before recursion could use up the
    // stack.
    const std::pair<std::string, std::string> cases[] = {
        {"{\n\"name\": }", "a.prefab: parse error at line 2"},
        {"[]", "a.prefab: a: expected an object"},
        {R"({"children": {}})", R"(a.prefab: a: "children" must be an array)"},
        {R"({"layer": 32})", R"(a.prefab: a: "layer" must be)"},
        {std::string(100000, '[') + std::string(100000, ']'), "a.prefab: nested too deeply"},
    };
    for (const auto& entry : cases)
        EXPECT_THAT([&] { BuildLayout(entry.first, "a.prefab"); },
                    ThrowsMessage<Error>(HasSubstr(entry.second)));
}

}  // namespace
}  // namespace veltrane
