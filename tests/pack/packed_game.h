#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/files.h"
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

// A small game in which ui/Shop.prefab refers to ui/Item.prefab, and that to words.txt.
class PackedGame : public testing::Test {
protected:
    static constexpr char scriptKey[] = "abcdefgh9";

    PackedGame() { WriteGame(); }

    void WriteGame() {
        std::filesystem::remove_all(folder / "game");
        WriteSettings(R"("ship": ["UI/Item.*"])");
        Write("builtin/splash.scene", R"({"children": [{"name": "Splash"}]})");
        Write("builtin/nativeEN.json", "{}");
        Write("content/ui/Shop.prefab",
              LayoutWith(R"("layouts": ["ui/item.prefab"], "texts": ["nativeEN.json"])"));
        Write("content/ui/Item.prefab", LayoutWith(R"("texts": ["words.txt", "Words.txt"])"));
        Write("content/words.txt", "some words");
        Write("content/raw/Intro.mp4", "a film");
        Write("scripts/root.js", "import './ui/shop.js';");
        Write("scripts/root.js.map", "left out");
        Write("scripts/ui/Shop.js", "export {};");
        Write("scripts/ui/prices.json", "[1]");
    }

    // `player` goes on after the player's own fields.
    void WriteSettings(std::string_view fields, std::string_view player = "") {
        Write("game.json", Settings(fields, player));
    }
    static std::string Settings(std::string_view fields, std::string_view player = "") {
        return fmt::format(R"({{"player": {{"applicationId": "a.b", "applicationVersion": "1.0.0.0",
            "scriptKey": "{}"{}}}, {}}})",
                           scriptKey, player, fields);
    }

    void Write(const std::string& path, std::string_view content) {
        WriteFile(folder / "game" / path, content);
    }

    pack::Summary Pack(int32_t version, bool preview = false) {
        return pack::Pack({folder / "game", folder / "server", folder / "install", version, preview});
    }

    const test::TemporaryFolder folder;
};

}  // namespace veltrane
