/*
 * Times the layout of rich text with nested tags, links, Chinese characters and atlas references.
 * One UIText is laid out over and over, first with 2,000 characters and then with ten times as
 * many, to show that a repeated layout allocates nothing and that the time grows about in line
 * with the length.
 */
#include "base/text.h"
#include "engine/scene/frame_loop.h"
#include "support/canvas/canvas_scene.h"
#include "support/figures.h"
#include "ui/text/ui_text.h"

using namespace veltrane;

namespace {

constexpr size_t shortLength = 2000;

// The length counts UTF-16 units, not the bytes of the result, and the cut may fall in the middle
// of a line or a tag.
std::string ChatOfLength(size_t length) {
    std::u16string chat;
    while (chat.size() < length)
        chat +=
            u"<color=#66ccff><b>Mira</b></color>: 今晚八点集合，不见不散。#1 <url=map><u>See the "
            u"map</u></url>\n";
    return ToUtf8(chat.substr(0, length));
}

void AddAtlas() {
    GameObject& atlas = GameObject::Create("atlas");
    // The names #1 to #9 include the #1 that the chat text refers to.
    for (int number = 1; number <= 9; ++number)
        test::AddRect(atlas.GetTransform(), {0, 0, 24, 24}, "#" + std::to_string(number));
    atlas.AddComponent<UITextAtlas>();
}

// The best of many, which leaves other processes out.
double SecondsPerLayout(UIText& text) {
    double best = infinity;
    for (int round = 0; round < 200; ++round)
        best = std::min(best, bench::SecondsFor([&] { text.ProcessText(); }));
    return best;
}

}  // namespace

int main() {
    AddAtlas();
    auto& text = test::AddElement<UIText>(test::MakeCanvas(), {0, 0, 400, 900});
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    text.SetUseAtlas(true);
    text.SetUseAtlasGroup(UITextAtlasEnum::Group1);

    text.SetText(ChatOfLength(shortLength));
    // Lays the text out once uncounted, so that the allocations of a first layout stay out of the
    // count.
    text.ProcessText();
    const uint64_t allocations = bench::AllocationCount();
    const double shortSeconds = SecondsPerLayout(text);
    const uint64_t allocated = bench::AllocationCount() - allocations;
    text.SetText(ChatOfLength(10 * shortLength));
    const double longSeconds = SecondsPerLayout(text);

    bench::Report("rich text of 2,000 characters: layout", shortSeconds * 1e6, "µs");
    bench::ReportAtMost("rich text of 2,000 characters: allocations when laid out again", allocated, 0, "");
    // Linear cost would give about 10 and quadratic cost about 100, so a limit of 12 leaves only a
    // little for overhead.
    bench::ReportAtMost("rich text ten times as long: layout time", longSeconds / shortSeconds, 12, "x");
    FrameLoop::Shutdown();
}
