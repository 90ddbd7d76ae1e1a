/*
 * Checks the drawing helpers by what they finally produce: QR textures are decoded by zbar, while
 * polygons and clip rectangles are measured in the canvas data and then looked up as pixels of the
 * drawn screen. The link loader is judged by the clone it leaves below its holder. The canvas is
 * 540 by 960, so its centre is at (270, 480).
 */
#include <gmock/gmock.h>
#include <zbar.h>

#include "engine/canvas/image.h"
#include "engine/world/renderers/renderer.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/screen/screen.h"
#include "support/script/script_fixture.h"
#include "support/world/spawn.h"
#include "ui/elements/game_object_link_loader.h"
#include "ui/graphics/barcode.h"
#include "ui/graphics/clip_rect_to_target.h"
#include "ui/graphics/ui_polygon.h"

namespace veltrane::test {
namespace {

using testing::HasSubstr;

std::string ReadQrCode(const Picture& picture) {
    std::vector<uint8_t> grey;
    // The rows go in from the highest y down, because zbar expects the top row first.
    for (int32_t y = picture.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < picture.width; ++x) grey.push_back(picture.At(x, y).r);
    }
    // zbar does not copy the pixels, so grey has to outlive the image.
    zbar::Image image(picture.width, picture.height, "Y800", grey.data(), grey.size());
    zbar::ImageScanner scanner;
    // Keeps the decoded bytes as they are; otherwise zbar guesses a text encoding and may convert
    // them, which would spoil the comparison.
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    return scanner.scan(image) == 1 ? image.symbol_begin()->get_data() : "unreadable";
}

TEST(QrCode, IsReadByAnIndependentReader) {
    // The explicit length keeps the zero byte and the b behind it, which a plain literal would
    // lose.
    const std::string texts[] = {"https://example.com/Invite?id=42", "邀请码 ABC123", std::string("a\0b", 3),
                                 std::string(400, 'x')};
    for (const std::string& text : texts) {
        const auto texture = Barcode::EncodeString(text);
        EXPECT_EQ(texture->GetSize(), Vector2(256));
        EXPECT_EQ(ReadQrCode(texture->ToPicture()), text);
    }
}

TEST(QrCode, RefusesWhatCannotBeEncoded) {
    ScriptFixture scripts;
    // 2953 bytes is the most a QR code can hold, at its largest size and lowest error correction,
    // so one more must fail.
    EXPECT_EQ(scripts.Evaluate("Native.Barcode.EncodeString('x'.repeat(2953)).width"), "256");
    EXPECT_THAT(scripts.ErrorOf("Native.Barcode.EncodeString('x'.repeat(2954))"), HasSubstr("too long"));
    EXPECT_THAT(scripts.ErrorOf("Native.Barcode.EncodeString('')"), HasSubstr("needs a text"));
}

TEST(Polygon, PutsItsAxesOnWholeDegreesClockwise) {
    auto& polygon = SpawnAs<Game::UIPolygon>(R"({"type": "RectTransform", "sizeDelta": [300, 200]},
        {"type": "Game.UIPolygon", "color": "#ff0000", "percents": [1, 1, 0, 1, 1, 1, 1]})");
    polygon.GetTransform().SetParent(&MakeCanvas().GetTransform(), false);
    // 1.7 is held to 1, as the full radius of that axis shows below, and index 7 lies past the
    // seven axes and changes nothing.
    polygon.SetPercent(2, 1.7f);
    polygon.SetPercent(7, 0.5f);
    EXPECT_EQ(polygon.GetPercent(-1), 0);
    RunFrames();

    // Seven axes are 360 / 7 = 51.43 degrees apart, and each offset is cut to whole degrees before
    // it is taken from 90: the second gives 90 - 51 = 39, the third 90 - 102 = -12. The radius of
    // 100 is half the shorter side.
    const float degrees[] = {90, 39, -12, -64, -115, -167, -218};
    ASSERT_EQ(polygon.GetMesh().vertices.size(), 8u);
    for (size_t axis = 0; axis < 7; ++axis) {
        EXPECT_TRUE(Near(polygon.GetMesh().vertices[axis + 1].position,
                         AngleAxis(degrees[axis], {0, 0, 1}) * Vector3(100, 0, 0)));
    }
    EXPECT_THAT(DrawScreen().At(260, 540), LooksLike({1, 0, 0}));
    // The pixel lies 60 above the centre and 10 to its left. With the top axis drawn in to 10
    // units, the outline passes well below it.
    polygon.SetPercent(0, 0.1f);
    RunFrames();
    EXPECT_THAT(DrawScreen().At(260, 540), testing::Not(LooksLike({1, 0, 0})));
}

TEST(ClipToTarget, FollowsItsTargetUntilThereIsNone) {
    Canvas& canvas = MakeCanvas();
    RectTransform& holder = AddRect(canvas, {100, 100, 200, 200});
    RectTransform& window = AddRect(holder, {0, 0, 50, 50});
    auto& image = AddElement<Image>(canvas, {0, 0, 540, 960});
    image.SetColor({1, 0, 0});
    auto& hidden = AddElement<Image>(image, {0, 0, 10, 10});
    hidden.GetGameObject().SetActive(false);
    auto& clip = image.GetGameObject().AddComponent<ClipRectToTarget>();
    clip.SetTarget(&window);
    // The window's corner at (100, 100) is (-170, -380) from the canvas centre. The rectangle is
    // set before any frame has run, and on an inactive child too.
    EXPECT_EQ(hidden.GetCanvasRenderer().GetClipRect(), (Rect{-170, -380, 50, 50}));

    holder.SetAnchoredPosition(holder.GetAnchoredPosition() + Vector2(100, 0));
    RunFrames();
    const Picture screen = DrawScreen();
    EXPECT_THAT(screen.At(225, 125), LooksLike({1, 0, 0}));
    EXPECT_THAT(screen.At(125, 125), testing::Not(LooksLike({1, 0, 0})));

    clip.SetEnabled(false);
    EXPECT_FALSE(image.GetCanvasRenderer().GetClipRect());
    clip.SetEnabled(true);
    EXPECT_TRUE(image.GetCanvasRenderer().GetClipRect());
    clip.SetTarget(nullptr);
    RunFrames();
    EXPECT_FALSE(image.GetCanvasRenderer().GetClipRect());
}

TEST(LinkLoader, ClonesOnceAndFollowsTheCanvasOrderAtEachEnable) {
    Canvas& canvas = MakeCanvas();
    canvas.SetSortingOrder(10);
    auto& loader = AddElement<GameObjectLinkLoader>(canvas, {0, 0, 10, 10});
    GameObject& holder = loader.GetGameObject();
    loader.source = Spawn(R"({"type": "Transform", "localPosition": [1, 2, 3], "localScale": [2, 2, 2]})",
                          R"({"name": "Spark", "active": false, "components": [{"type": "MeshRenderer"}]})");
    RunFrames();
    const Renderer& spark = *holder.GetComponentInChildren<Renderer>(Inactive::Include);
    EXPECT_EQ(spark.sortingOrder, 0);
    // The source's own offset and scale are dropped, so the clone sits exactly on the holder.
    EXPECT_EQ(holder.GetTransform().GetChild(0).GetLocalToWorld(), holder.GetTransform().GetLocalToWorld());

    // Until now the renderer kept its order of 0; the next enable gives it 10 + 2 = 12. The
    // reference to spark stays usable because enabling again reuses the clone.
    loader.layerAdd = 2;
    holder.SetActive(false);
    holder.SetActive(true);
    RunFrames();
    EXPECT_EQ(spark.sortingOrder, 12);
    EXPECT_EQ(holder.GetChildren().size(), 1u);
}

}  // namespace

}  // namespace veltrane::test
