/*
 * Measures what a frame costs on the CPU for two canvases of 1,000 items: one that never changes
 * and one whose content moves on every frame. Both go through the same measurement, which also
 * checks that the items batch into very few draw calls and that no mesh is rebuilt.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/rect_mask.h"
#include "engine/canvas/text.h"
#include "engine/scene/frame_loop.h"
#include "support/canvas/canvas_scene.h"
#include "support/figures.h"

using namespace veltrane;

namespace {

constexpr int itemCount = 1000;
constexpr int frameCount = 1000;

template <class Change>
void MeasureFrames(const std::string& what, double maxDrawCalls, Change change) {
    // Builds the meshes of the new canvas before the rebuild counter is read, so that only
    // rebuilds caused by later frames count.
    FrameLoop::RunFrame();
    const uint64_t rebuilds = Graphic::GetRebuildCount();
    const double seconds = bench::SecondsFor([&] {
        for (int frame = 0; frame < frameCount; ++frame) {
            change(frame);
            FrameLoop::RunFrame();
        }
    });
    // The draw list holds the calls of the last frame, so this is a figure for one frame and not a
    // sum.
    bench::ReportAtMost(what + ": draw calls", DrawList::Current().GetCalls().size(), maxDrawCalls, "");
    bench::ReportAtMost(what + ": mesh rebuilds", Graphic::GetRebuildCount() - rebuilds, 0, "");
    bench::Report(what + ": frame without drawing", seconds / frameCount * 1e6, "µs");
}

void UnchangedImages(Sprite& sprite) {
    Canvas& canvas = test::MakeCanvas();
    // Lays out 25 columns and 40 rows, 20 apart but 24 wide, so neighbours overlap: item 27 lies
    // at 40, 20.
    for (int index = 0; index < itemCount; ++index)
        test::AddElement<Image>(canvas, {index % 25 * 20.0f, index / 25 * 20.0f, 24, 24}).SetSprite(&sprite);
    MeasureFrames("1,000 unchanged images", 1, [](int) {});
    // Takes the images away, so that they add nothing to the draw calls of the next measurement.
    canvas.GetGameObject().DestroyNow();
}

void ScrollingList(Sprite& sprite) {
    RectTransform& content =
        test::AddRect(test::AddElement<RectMask>(test::MakeCanvas(), {0, 80, 540, 800}), {});
    for (int index = 0; index < itemCount; ++index) {
        auto& item = test::AddElement<Image>(content, {0, index * 50.0f, 540, 48});
        item.SetSprite(&sprite);
        test::AddElement<Text>(item, {10, 10, 500, 28}).SetText("Item " + std::to_string(index));
    }
    MeasureFrames("scrolling 1,000 items", 2, [&](int frame) {
        // Moves only the parent, never an item. The last frame shifts it by 999 * 45.5 = 45,454.5,
        // within the 50,000 that the items span.
        content.SetAnchoredPosition({0, frame * -45.5f});
    });
}

}  // namespace

int main() {
    const auto sprite = Make<Sprite>(*Make<Texture2D>(16, 16));
    UnchangedImages(*sprite);
    ScrollingList(*sprite);
    FrameLoop::Shutdown();
}
