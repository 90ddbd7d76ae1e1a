/*
 * Draws panels and text at once into the current draw list, keeping no widgets between calls. Each
 * call flips its rectangle to y up, builds a mesh in a shared scratch object and submits it in the
 * overlay pass. Text is first laid out, then turned into quads from the font's atlas. As the
 * scratch is reused, a mesh must be submitted before the next one is begun.
 */
#include "engine/canvas/gui.h"

#include "base/never_destroyed.h"
#include "base/text.h"
#include "engine/canvas/mesh_builder.h"
#include "engine/scene/screen.h"
#include "engine/world/draw_list.h"

namespace veltrane::inline Engine {
namespace {

constexpr Color32 panelColor{0, 0, 0, 170};
constexpr float padding = 4;
constexpr float titleHeight = 20;

struct Scratch {
    std::u16string text;
    TextLayout layout;
    MeshBuilder mesh;
};

// On a screen 1080 high, a rectangle with y 10 and height 20 ends at 30, so its lower edge is at
// 1050 with y up.
Rect WithYUp(Rect rect) { return {rect.x, Screen::GetHeight() - rect.Max().y, rect.width, rect.height}; }

void Submit(const MeshBuilder& mesh, Texture* texture) {
    DrawList& list = DrawList::Current();
    list.BeginOverlayPass();
    DrawStyle style;
    style.material = &Material::DefaultUi();
    style.texture = texture;
    list.Draw(mesh.vertices, mesh.indices, style);
}

// The returned layout is the shared one and holds only until the next call.
TextLayout& Lay(Rect rect, std::string_view text, const GuiStyle& style) {
    Scratch& scratch = NeverDestroyed<Scratch>();
    ToUtf16(text, scratch.text);
    scratch.layout.Lay(scratch.text, {.font = Font::GetDefault(),
                                      .form = {.size = std::clamp(style.fontSize, 1, maxFontSize)},
                                      .color = Color32::From(style.textColor),
                                      .markup = style.richText ? Markup::Styles : Markup::None,
                                      .area = WithYUp(rect),
                                      .alignment = style.alignment,
                                      .horizontalOverflow = HorizontalWrapMode::Overflow});
    return scratch.layout;
}

}  // namespace

Rect Gui::Box(Rect rect) {
    MeshBuilder& mesh = NeverDestroyed<Scratch>().mesh;
    mesh.Clear();
    mesh.AddRect(WithYUp(rect), MeshBuilder::wholeTexture, panelColor);
    Submit(mesh, nullptr);
    return Rect::FromCorners(rect.Min() + padding, rect.Max() - padding);
}

Rect Gui::Window(Rect rect, std::string_view title) {
    const Rect inside = Box(rect);
    Label(Box({rect.x, rect.y, rect.width, titleHeight}), title, {.alignment = TextAnchor::MiddleCenter});
    // The title strip replaces the top padding: a 200 by 100 window at 0, 0 leaves the room from
    // 4, 20 to 196, 96.
    return Rect::FromCorners({inside.x, rect.y + titleHeight}, inside.Max());
}

void Gui::Label(Rect rect, std::string_view text, const GuiStyle& style) {
    Font* font = Font::GetDefault();
    if (!font) return;
    TextLayout& layout = Lay(rect, text, style);
    MeshBuilder& mesh = NeverDestroyed<Scratch>().mesh;
    uint32_t atlasRevision = 0;
    // Adding quads can change the atlas, and then the texture coordinates already written no
    // longer fit. The mesh is built again until a whole pass leaves the revision as it was.
    do {
        atlasRevision = font->GetAtlasRevision();
        mesh.Clear();
        layout.AddQuads(*font, mesh);
    } while (atlasRevision != font->GetAtlasRevision());
    Submit(mesh, &font->GetTexture());
}

Vector2 Gui::Measure(std::string_view text, const GuiStyle& style) { return Lay({}, text, style).GetSize(); }

void Gui::TextBox(Vector2 corner, std::string_view text, const GuiStyle& style) {
    // The padding is added here and taken off again by Box: text of 100 by 20 gets a box of 108 by
    // 28 and is laid in exactly 100 by 20.
    Label(Box(Rect::FromCorners(corner, corner + Measure(text, style) + 2 * padding)), text, style);
}

}  // namespace veltrane::inline Engine
