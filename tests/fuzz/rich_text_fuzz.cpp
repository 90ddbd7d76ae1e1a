#include "engine/scene/frame_loop.h"
#include "fuzz_target.h"
#include "support/canvas/canvas_scene.h"
#include "ui/text/ui_text.h"

namespace veltrane::fuzz {
namespace {

UIText* text = nullptr;

}  // namespace

void SetUp() {
    RectTransform& rect = test::AddRect(test::MakeCanvas(), Rect::FromCorners({0, 0}, {160, 200}));
    text = &rect.GetGameObject().AddComponent<UIText>();
    text->SetFontSize(32);
}

// A chat line as a player typed it: any bytes, as markup, laid out and meshed.
void Run(std::string_view bytes) {
    text->SetText(std::string(bytes));
    FrameLoop::RunFrame();
}

}  // namespace veltrane::fuzz
