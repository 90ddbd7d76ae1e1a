#pragma once

#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace veltrane {

// The screen that the player sees while the client boots. Its layout, its picture and the message box's
// layout come from the catalogue; once shown, they stay loaded and it survives reloads of the boot scene.
class LoadingView {
public:
    static constexpr char layoutPath[] = "ui/LoadingView.prefab";

    // The pictures that a game may have for it, the most specific first; the last is taken unasked.
    static std::vector<std::string> PictureCandidates(int32_t gameid);
    // The picture is the most specific one that the present catalogue lists for this game.
    static std::vector<std::string> ChooseFiles();

    static bool Exists() { return GameObject::Find("LoadingView"); }
    // The chosen files must be loaded. A picture from the Android package is fetched on `host`.
    static void Show(Component& host);
    // Destroys the view and lets the next full clean-up unload its files.
    static void Discard();

    // Translates the waiting text and puts the percentage in place of "{0}".
    static void SetText(const std::string& sourceText, float progress = 0);
};

}  // namespace veltrane
