#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "engine/content/graphics/picture.h"
#include "engine/content/text_asset.h"
#include "engine/scene/game_object.h"
#include "pack/pack.h"
#include "reflect/class.h"
#include "support/temporary_folder.h"

namespace veltrane {

struct Links : Component {
    static void Describe(Class<Links>& type) {
        type.Base<Component>();
        type.Field<&Links::texts>("texts", Authored);
        type.Field<&Links::layouts>("layouts", Authored);
    }

    std::vector<Ref<TextAsset>> texts;
    std::vector<Handle<GameObject>> layouts;
};

inline std::string LayoutWith(std::string_view fields) {
    return fmt::format(R"({{"name": "Top", "components": [{{"type": "Links", {}}}]}})", fields);
}

inline constexpr char loadingViewLayout[] = R"({"name": "LoadingView", "components": [
    {"type": "ElementsMapper", "Elements": [
      {"Name": "text", "gameObject": "Words"}, {"Name": "progress", "gameObject": "Bar"},
      {"Name": "background", "gameObject": "Picture"}]}],
  "children": [
    {"name": "Words", "components": [{"type": "Text"}]},
    {"name": "Bar"},
    {"name": "Picture", "components": [{"type": "RawImage"}]}]})";

inline constexpr char messageBoxLayout[] = R"({"name": "Box", "components": [
    {"type": "ElementsMapper", "Elements": [
      {"Name": "infoText", "gameObject": "Info"}, {"Name": "btnConfirm", "gameObject": "Yes"},
      {"Name": "btnCancel", "gameObject": "No"}]}],
  "children": [
    {"name": "Info", "components": [{"type": "Text"}]},
    {"name": "Yes", "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
    {"name": "No", "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
    {"name": "back", "children": [{"name": "title", "components": [{"type": "Text"}]}]}]})";

// A small game that boots, in which ui/Shop.prefab refers to ui/Item.prefab, and that to words.txt.
class PackedGame : public testing::Test {
protected:
    static constexpr char scriptKey[] = "abcdefgh9";

    PackedGame() { WriteGame(); }

    void WriteGame() {
        std::filesystem::remove_all(folder / "game");
        WriteSettings(fmt::format(R"("ship": [{}, "UI/Item.*"])", bootShips));
        Write("builtin/splash.scene",
              R"({"children": [{"name": "Splash", "components": [{"type": "Logo"}]}]})");
        Write("builtin/root.scene", R"({"children": [{"name": "root", "components": [{"type": "root"}]}]})");
        std::filesystem::create_symlink("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                        folder / "game/builtin/defaultFont.ttc");
        Write("builtin/nativeEN.json", R"({"strings": []})");
        Write("content/ui/LoadingView.prefab", loadingViewLayout);
        Write("content/ui/FixedMessageBox.prefab", messageBoxLayout);
        Write("content/images/loadingPage/0.png", Picture{1, 1, {Color32(0, 0, 0, 255)}}.EncodePng());
        Write("content/ui/Shop.prefab",
              LayoutWith(R"("layouts": ["ui/item.prefab"], "texts": ["nativeEN.json"])"));
        Write("content/ui/Item.prefab", LayoutWith(R"("texts": ["words.txt", "Words.txt"])"));
        Write("content/words.txt", "some words");
        Write("content/raw/Intro.mp4", "a film");
        Write("scripts/root.js", "import './ui/Shop.js';");
        Write("scripts/root.js.map", "left out");
        Write("scripts/ui/Shop.js", "export {};");
        Write("scripts/ui/prices.json", "[1]");
    }

    // `player` goes on after the player's own fields.
    void WriteSettings(std::string_view fields, std::string_view player = "") {
        Write("game.json", Settings(fields, player));
    }
    // What the boot shows before anything can be downloaded ships unless `fields` says what ships.
    static std::string Settings(std::string_view fields, std::string_view player = "") {
        const bool shipsItsOwn = fields.find(R"("ship")") != fields.npos;
        return fmt::format(R"({{"player": {{"applicationId": "a.b", "applicationVersion": "1.0.0.0",
            "scriptKey": "{}"{}}}, {}{}}})",
                           scriptKey, player, shipsItsOwn ? "" : fmt::format(R"("ship": [{}], )", bootShips),
                           fields);
    }
    static constexpr char bootShips[] =
        R"("ui/LoadingView.prefab", "ui/FixedMessageBox.prefab", "images/loadingPage/*")";

    void Write(const std::string& path, std::string_view content) {
        WriteFile(folder / "game" / path, content);
    }

    pack::Summary Pack(int32_t version, bool preview = false) {
        return pack::Pack({folder / "game", folder / "server", folder / "install", version, preview});
    }

    const test::TemporaryFolder folder;
};

}  // namespace veltrane
