/*
 * Covers the look-up of elements and panels by native code and by scripts. The table is filled
 * through the public Elements list, and the first successful look-up empties that list, so the
 * order of filling and asking matters.
 */
#include "ui/elements/elements_mapper.h"

#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "support/script/script_fixture.h"

namespace veltrane::test {
namespace {

class Elements : public testing::Test {
protected:
    // Members are built in this order: root has to exist before the mapper and the children are
    // attached to it.
    GameObject& root = GameObject::Create("Shop");
    ElementsMapper& mapper = root.AddComponent<ElementsMapper>();
    GameObject& first = GameObject::Create("first", &root);
    GameObject& second = GameObject::Create("second", &root);
};

TEST_F(Elements, TheFirstLookUpFreezesTheTable) {
    mapper.Elements = {{"twice", first}, {"twice", second}, {"doomed", first}, {std::nullopt, first}};
    // The entry without a name makes the look-up throw, and the list keeps its 4 entries, so it
    // can be mended and asked again.
    EXPECT_THROW(mapper.GetElement("twice"), Error);
    ASSERT_EQ(mapper.Elements.size(), 4u);
    mapper.Elements.pop_back();

    // Of two entries with the same name, the later one wins.
    EXPECT_EQ(mapper.GetElement("twice"), &second);
    EXPECT_TRUE(mapper.Elements.empty());
    mapper.Elements.push_back({"late", second});
    first.DestroyNow();
    // Null answers an entry added too late, a destroyed object and a component that the object
    // lacks.
    EXPECT_EQ(mapper.GetElement("late"), nullptr);
    EXPECT_EQ(mapper.GetElement<Transform>("doomed"), nullptr);
    EXPECT_EQ(mapper.GetElement<Image>("twice"), nullptr);
}

TEST_F(Elements, ScriptsFindTheElementsAndPanelsOfACopy) {
    second.AddComponent<Image>();
    mapper.Elements = {{"icon", second}};
    mapper.Panels = {first};
    ScriptFixture script;
    script.SetGlobal("elems", GameObject::Instantiate(root).GetComponent<ElementsMapper>());
    // Has to be read before GetElement, which empties the list.
    EXPECT_EQ(script.Evaluate("elems.Elements[0].Name"), "icon");
    EXPECT_EQ(script.Evaluate("elems.GetElement('icon').transform.parent.name"), "Shop(Clone)");
    EXPECT_EQ(script.Evaluate("elems.GetElement(Native.Engine.Image, 'icon').fillAmount"), "1");
    // Index 1 is one past the only panel and gives null, while a negative index is an error.
    EXPECT_EQ(script.Evaluate("elems.GetPanel(0).name + elems.GetPanel(elems.panelCount)"), "firstnull");
    EXPECT_THAT(script.ErrorOf("elems.GetPanel(-1)"), testing::HasSubstr("out of range"));
    EXPECT_THAT(script.ErrorOf("elems.GetElement()"), testing::HasSubstr("invalid arguments to GetElement"));
}

}  // namespace
}  // namespace veltrane::test
