/*
 * Builds the mesh of a sprite or plain rectangle and tells the layout how large the image would
 * like to be. OnPopulateMesh chooses between one quad, up to nine slices, a bar and a sector.
 * Every variant cuts the rectangle and the texture coordinates in matching pieces, so a partial
 * fill uncovers the picture without squeezing it. Sizes in sprite pixels become canvas units
 * through GetUnitsPerPixel, which needs a sprite.
 */
#include "engine/canvas/image.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

constexpr float referencePixelsPerUnit = 100;

Vector2 PointIn(const Rect& rect, Vector2 fraction) { return rect.Min() + rect.Size() * fraction; }

Rect PartOf(const Rect& rect, Vector2 from, Vector2 to) {
    return Rect::FromCorners(PointIn(rect, from), PointIn(rect, to));
}

// Where a ray from the middle leaves the unit square.
Vector2 EdgeToward(float degrees) {
    const Vector2 direction(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    // Dividing by the larger component puts the point on an edge: 0 degrees gives (1, 0.5) and 45
    // degrees the corner (1, 1). The two are never both zero, so the division holds.
    return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

// The corners of a rectangle and of what is left inside a border, from the lower left to the upper right.
// A border too wide for the rectangle shrinks to fit.
std::array<Vector2, 4> SliceLines(const Rect& rect, Vector4 border) {
    const Vector2 low(border.x, border.y), high(border.z, border.w);
    // Each axis shrinks by itself. Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20
    // and 20, leaving no middle. The tiny floor avoids a division by zero where there is no
    // border.
    const Vector2 fit = glm::clamp(rect.Size() / glm::max(low + high, 1e-6f), 0.0f, 1.0f);
    return {rect.Min(), rect.Min() + low * fit, rect.Max() - high * fit, rect.Max()};
}

Rect Slice(const std::array<Vector2, 4>& lines, int column, int row) {
    return Rect::FromCorners({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
}

}  // namespace

// The names stand in the order of the enumerators, so the two lists must change together.
void Describe(Enum<ImageType>& type) { type.Names({"Simple", "Sliced", "Filled"}); }
void Describe(Enum<FillMethod>& type) { type.Names({"Horizontal", "Vertical", "Radial360"}); }

void Image::Describe(Class<Image>& type) {
    using T = Image;
    constexpr Access both = Authored | Scripted;
    type.Base<MaskableGraphic>();
    type.Property<&T::GetSprite, &T::SetSprite>("sprite", both);
    type.Property<&T::GetType, &T::SetType>("imageType", both);
    type.Property<&T::IsPreserveAspect, &T::SetPreserveAspect>("preserveAspect", both);
    type.Property<&T::IsFillCenter, &T::SetFillCenter>("fillCenter", both);
    type.Property<&T::GetFillMethod, &T::SetFillMethod>("fillMethod", both);
    type.Property<&T::GetFillAmount, &T::SetFillAmount>("fillAmount", both);
    type.Property<&T::GetFillOrigin, &T::SetFillOrigin>("fillOrigin", both);
    type.Property<&T::IsFillClockwise, &T::SetFillClockwise>("fillClockwise", both);
    type.Method<&T::SetNativeSize>("SetNativeSize");
}

void Image::SetSprite(Sprite* value) {
    // Another sprite can have another native size or border, so the layout is marked as well as
    // the mesh.
    if (std::exchange(sprite, value) != Ref<Sprite>(value)) SetAllDirty();
}

void Image::SetType(ImageType value) {
    if (std::exchange(type, value) != value) SetAllDirty();
}

void Image::SetNativeSize() {
    if (sprite) GetRectTransform().SetFixedSize(GetNativeSize());
}

LayoutSizes Image::GetLayoutSizes(Axis axis) {
    // A sliced image can stretch its middle and so asks only for its two borders; the others ask
    // for the native size, which is zero without a sprite.
    if (!sprite || type != ImageType::Sliced) return {.min = 0, .preferred = GetNativeSize()[axis]};
    const Vector4 border = sprite->GetBorder() * GetUnitsPerPixel();
    // The border holds left, bottom, right, top, so axis and axis + 2 are the two opposite sides.
    return {.min = 0, .preferred = border[axis] + border[axis + 2]};
}

void Image::OnPopulateMesh(MeshBuilder& mesh) {
    const Rect& rect = GetRectTransform().GetRect();
    if (rect.width <= 0 || rect.height <= 0) return;

    // A sprite without a texture counts as no picture, and a sliced image is then drawn as one
    // plain rectangle.
    const bool hasPicture = GetMainTexture() != nullptr;
    const Rect uv = hasPicture ? sprite->GetUvRect() : MeshBuilder::wholeTexture;
    if (type == ImageType::Sliced && hasPicture) {
        AddSlices(mesh, uv);
    } else if (type != ImageType::Filled || fillAmount == 1) {
        mesh.AddRect(GetPictureRect(), uv, Color32::From(GetColor()));
    } else if (fillMethod == FillMethod::Radial360) {
        AddSector(mesh, uv);
    } else if (fillAmount > 0) {
        AddBar(mesh, uv);
    }
}

// At 50 pixels per unit, each sprite pixel takes 2 canvas units.
float Image::GetUnitsPerPixel() const { return referencePixelsPerUnit / sprite->GetPixelsPerUnit(); }

Vector2 Image::GetNativeSize() const {
    return sprite ? sprite->GetRect().Size() * GetUnitsPerPixel() : Vector2();
}

Rect Image::GetPictureRect() const {
    const Rect& rect = GetRectTransform().GetRect();
    const Vector2 native = GetNativeSize();
    if (!preserveAspect || native.x <= 0 || native.y <= 0) return rect;
    // The smaller ratio makes the whole picture fit: 50 by 50 in 200 by 100 is scaled by 2 to 100
    // by 100.
    const Vector2 size = native * std::min(rect.width / native.x, rect.height / native.y);
    // The pivot is the origin of the rectangle's space, so the spare room is shared out by it: a
    // pivot of 0.5 centres the picture, 0 puts it at the left or bottom.
    const Vector2 corner = -size * GetRectTransform().GetPivot();
    return Rect::FromCorners(corner, corner + size);
}

void Image::AddSlices(MeshBuilder& mesh, const Rect& uv) const {
    const Vector2 textureSize = sprite->GetTexture()->GetSize();
    const auto lines = SliceLines(GetRectTransform().GetRect(), sprite->GetBorder() * GetUnitsPerPixel());
    // The same border as a share of the texture: 16 pixels of 64 make 0.25. When the drawn border
    // shrinks to fit, this one does not, so the border art is squeezed and not cut off.
    const auto uvLines = SliceLines(uv, sprite->GetBorder() / Vector4(textureSize, textureSize));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect slice = Slice(lines, column, row);
            // Row 1, column 1 is the centre. Empty slices are left out, so a sprite without a
            // border gives a single quad.
            if (slice.width > 0 && slice.height > 0 && (fillCenter || row != 1 || column != 1))
                mesh.AddRect(slice, Slice(uvLines, column, row), Color32::From(GetColor()));
        }
    }
}

void Image::AddBar(MeshBuilder& mesh, const Rect& uv) const {
    const Axis axis = fillMethod == FillMethod::Horizontal ? Horizontal : Vertical;
    Vector2 from(0), to(1);
    // From the far end, an amount of 0.25 covers 0.75 to 1. Any origin other than 1 counts as 0
    // here.
    from[axis] = fillOrigin == 1 ? 1 - fillAmount : 0;
    to[axis] = from[axis] + fillAmount;
    mesh.AddRect(PartOf(GetPictureRect(), from, to), PartOf(uv, from, to), Color32::From(GetColor()));
}

// One quad for each quarter begun: the middle, the start, the corner and the end.
void Image::AddSector(MeshBuilder& mesh, const Rect& uv) const {
    const Rect rect = GetPictureRect();
    // Angles run counterclockwise from the right, so origin 0 starts at -90, straight down. The
    // mask wraps other values into 0 to 3, as 4 to 0.
    const float start = 90.0f * (fillOrigin & 3) - 90, sweep = 360 * fillAmount,
                sense = fillClockwise ? -1 : 1;
    const auto vertexAt = [&](Vector2 fraction) {
        return Vertex{{PointIn(rect, fraction), 0}, Color32::From(GetColor()), PointIn(uv, fraction)};
    };
    const auto edgeAt = [&](float angle) {
        return vertexAt(EdgeToward(start + sense * std::min(angle, sweep)));
    };
    // Starts are multiples of 90, so angle + 45 is always a corner. A sweep of 135 takes two
    // quads; in the second, the end is held at 135 and falls on the corner, leaving a triangle.
    for (float angle = 0; angle < sweep; angle += 90)
        mesh.AddQuad({vertexAt(Vector2(0.5f)), edgeAt(angle), edgeAt(angle + 45), edgeAt(angle + 90)});
}

}  // namespace veltrane::inline Engine
