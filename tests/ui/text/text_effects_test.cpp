/*
 * Applies two mesh effects to real elements and checks the vertices they leave. The spacing is
 * judged by the difference between a frame without an offset and one with it, the gradient by the
 * whole vertex list.
 */
#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "ui/text/character_spacing.h"
#include "ui/text/gradient.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

TEST(CharacterSpacing, ShiftsEachLineAndKeepsItsAlignment) {
    // At size 20 an offset of 10 adds 2 per character. Three centred letters widen by 4 and so
    // start 2 further left. A space at the line's end does not count, one in the middle does, and
    // tags do not.
    const std::tuple<const char*, TextAnchor, std::vector<float>> cases[] = {
        {"abc", TextAnchor::UpperLeft, {0, 2, 4}},
        {"abc", TextAnchor::UpperCenter, {-2, 0, 2}},
        {"ab ", TextAnchor::UpperCenter, {-1, 1}},
        {"a b", TextAnchor::LowerRight, {-4, 0}},
        {"<b>a</b><color=red>中</color>c", TextAnchor::UpperRight, {-4, -2, 0}},
        {"ab\n\nc\ncut off", TextAnchor::UpperCenter, {-1, 1, 0}},
    };
    auto& text = AddElement<Text>(MakeCanvas(), {0, 0, 200, 75});
    text.SetFontSize(20);
    auto& spacing = text.GetGameObject().AddComponent<CharacterSpacing>();
    for (const auto& [content, alignment, expected] : cases) {
        text.SetText(content);
        text.SetAlignment(alignment);
        spacing.SetOffset(0);
        RunFrames();
        const std::vector<Vertex> plain = text.GetMesh().vertices;
        spacing.SetOffset(10);
        RunFrames();

        std::vector<float> shifts;
        for (size_t corner = 3; corner < plain.size(); corner += 4)
            shifts.push_back(text.GetMesh().vertices[corner].position.x - plain[corner].position.x);
        EXPECT_EQ(shifts, expected) << content;
    }
}

TEST(Gradient, SplitsEachQuadAndReplacesItsColours) {
    auto& image = AddElement<Image>(MakeCanvas(), {0, 0, 100, 100});
    image.SetColor({1, 0, 0, 0.5f});
    auto& gradient = image.GetGameObject().AddComponent<Gradient>();
    // A quarter down from the top of 100 is y = 50 - 25 = 25, with v at 0.75. Both new quads share
    // the middle colour there; 204 is 0.8 of 255, where a plain linear blend would give 191.
    gradient.position = 0.25f;
    gradient.smoothDegree = 0.2f;
    RunFrames();

    const Color32 white = Color32::White(), middle{204, 204, 204, 255}, black{0, 0, 0, 255};
    const Vertex left{{-50, 25, 0}, middle, {0, 0.75f}}, right{{50, 25, 0}, middle, {1, 0.75f}};
    EXPECT_THAT(
        image.GetMesh().vertices,
        ElementsAre(Vertex{{-50, 50, 0}, white, {0, 1}}, Vertex{{50, 50, 0}, white, {1, 1}}, right, left,
                    left, right, Vertex{{50, -50, 0}, black, {1, 0}}, Vertex{{-50, -50, 0}, black, {0, 0}}));
}

}  // namespace
}  // namespace veltrane::test
