#pragma once

#include <gmock/gmock.h>

#include "base/files.h"
#include "devtools/console/out_put_panel.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/bundle_writer.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/pointer/pointer.h"

namespace veltrane::test {

// The console with the sample's layout, updated each frame as the boot component would.
struct ConsoleScene : testing::Test {
    struct Driver : Component {
        void OnFrame() override { OutPutPanel::ins().Update(); }
    };

    ConsoleScene() {
        UseTestFont();
        GameObject::Create("driver").AddComponent<Driver>();
    }

    static std::string SampleLayout() { return ReadFile("sample/builtin/outputPanel.prefab"); }
    static void InstallLayout(const std::string& layout = SampleLayout()) {
        BuiltinResources::Install(AssetBundle::OpenMemory(WriteBundle({{"outputPanel.prefab", layout}})));
    }

    void Load() {
        InstallLayout();
        console.PreLoadUIRes();
        console.Register();
        RunFrames();
    }
    void Open(const std::string& tab = "logTab") {
        Load();
        console.ShowLog();
        RunFrames();
        Select(tab);
    }
    static void Select(const std::string& tab) { Click(*Element("tabs").FindChild(tab)); }

    static GameObject& Element(const char* name) {
        return *GameObject::Find("/outputPanel")->GetComponent<ElementsMapper>()->GetElement(name);
    }
    static bool IsShown(const char* name) { return Element(name).IsActiveInHierarchy(); }
    static std::vector<std::string> TextsOf(const char* panel) {
        std::vector<std::string> texts;
        for (const auto& child : Element(panel).GetChildren())
            texts.push_back(child->GetComponent<TextGraphic>()->GetText());
        return texts;
    }

    OutPutPanel& console = OutPutPanel::ins();
};

}  // namespace veltrane::test
