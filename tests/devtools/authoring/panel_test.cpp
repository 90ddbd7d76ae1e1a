#include <gmock/gmock.h>

#include <cstdlib>

#include "base/files.h"
#include "engine/platform/clipboard.h"
#include "engine/scene/frame_loop.h"
#include "support/frames.h"
#include "support/process/virtual_display.h"

namespace veltrane::test {
namespace {

using testing::HasSubstr;

constexpr char shopClass[] =
    "import { CommonForm, UILayer } from 'System/uilib/CommonForm.js';\r\n"
    "import { UIPathData } from 'System/data/UIPathData.js';\r\n"
    "import { KeyWord } from 'System/constants/KeyWord.js';\r\n"
    "import { GameObjectGetSet } from 'System/GameObjectGetSet.js';\r\n"
    "import { List } from 'System/uilib/List.js';\r\n"
    "import { MeshTextGetSet } from 'System/MeshTextGetSet';\r\n"
    "import { ImageGetSet } from 'System/ImageGetSet.js';\r\n\r\n"
    "export class Shop extends CommonForm {\n"
    "\tprivate imgIcon: ImageGetSet;\n"
    "\tprivate txtName: MeshTextGetSet;\n"
    "\tprivate btnGroup: Native.Engine.GameObject;\n"
    "\tprivate toggleGroup: Native.ActiveToggle;\n"
    "\tprivate objList: List;\n"
    "\tprivate ItemGroup: Native.ActiveToggleGroup;\n"
    "\tprivate objStar: Native.Engine.GameObject;\n"
    "\tprivate Mask: GameObjectGetSet;\n"
    "\r\n    constructor() {\r\n        super(0);\r\n    }\r\n"
    "    layer(): UILayer {\r\n        return UILayer.Normal;\r\n    }\r\n"
    "    protected resPath(): string {\r\n        return UIPathData.Shop;\r\n    }\r\n\n"
    "\tprotected initElements() {\n"
    "\t\tthis.imgIcon = this.elems.getImageGetSet('imgIcon');\n"
    "\t\tthis.txtName = this.elems.getMeshTextGetSet('txtName');\n"
    "\t\tthis.btnGroup = this.elems.getElement('btnGroup');\n"
    "\t\tthis.toggleGroup = this.elems.getActiveToggle('toggleGroup');\n"
    "\t\tthis.objList = this.elems.getUIList('objList');\n"
    "\t\tthis.objList.itemCtrl = null;\n"
    "\t\tthis.ItemGroup = this.elems.getToggleGroup('ItemGroup');\n"
    "\t\tthis.objStar = this.elems.getElement('objStar');\n"
    "\t\tthis.Mask = this.elems.getGameObjectGetSet('Mask');\n"
    "\t}\n\n"
    "\tprotected initListeners() {\n"
    "\t\tsuper.initListeners();\n"
    "\t\tthis.addClickListener(this.btnGroup, this.onClickBtnGroup);\n"
    "\t\tthis.addToggleListener(this.toggleGroup, this.onClickToggleGroup);\n"
    "\t\tthis.addToggleGroupListener(this.ItemGroup, this.onClickItemGroup);\n"
    "\t}\n\n"
    "\tprivate onClickBtnGroup(): void {\n\n\t}\n"
    "\tprivate onClickToggleGroup(val: boolean): void {\n\n\t}\n"
    "\tprivate onClickItemGroup(index: number): void {\n\n\t}\n"
    "}\n";

std::string LayoutNamed(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "Image", "sprite": "ui/elsewhere.png"},
        {"type": "ElementsMapper", "Elements": [
            {"Name": "imgIcon", "gameObject": "."}, {"Name": "txtName"}, {"Name": "mask"}, {"Name": "btnGroup"},
            {"Name": "toggleGroup"}, {"Name": "objList"}, {"Name": "ItemGroup"}, {"Name": "objStar"},
            {"Name": "Mask"}]}]})";
}

struct PanelCommand : testing::Test {
    PanelCommand() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER",
                                 "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
            unsetenv(name);
        setenv("HOME", home.Path().c_str(), 1);
    }

    ChildProcess Start(const std::string& layout, bool clipboard = false) const {
        WriteFile(home / "some.prefab", layout);
        std::vector<std::string> command{TOOL_PROGRAM, "panel", home / "some.prefab"};
        if (clipboard) command.push_back("--clipboard");
        return ChildProcess(command);
    }

    void ExpectRefusal(const std::string& layout, const std::string& word, bool clipboard = false) const {
        ChildProcess tool = Start(layout, clipboard);
        EXPECT_EQ(tool.Wait(), 1) << word;
        EXPECT_THAT(tool.GetErrors(), HasSubstr(word));
        EXPECT_EQ(tool.GetOutput(), "");
    }

    const TemporaryFolder home;
};

TEST_F(PanelCommand, WritesTheClassIntoTheDocumentsFolder) {
    WriteFile(home / "Documents/Shop.ts", "old");
    ChildProcess tool = Start(LayoutNamed("Shop"));
    ASSERT_EQ(tool.Wait(), 0) << tool.GetErrors();
    EXPECT_THAT(tool.GetOutput(), testing::StartsWith("Shop.ts 生成完毕\n"));
    EXPECT_EQ(ReadFile(home / "Documents/Shop.ts"), shopClass);

    WriteFile(home / ".config/user-dirs.dirs", "# A comment\nXDG_DOCUMENTS_DIR=\"$HOME/文档\"\n");
    ASSERT_EQ(Start(LayoutNamed("Shop")).Wait(), 0);
    EXPECT_EQ(ReadFile(home / "文档/Shop.ts"), shopClass);
}

TEST_F(PanelCommand, SaysWhyItWroteNothing) {
    ExpectRefusal(LayoutNamed("../Shop"), "../Shop");
    ExpectRefusal(LayoutNamed(home / "Shop"), "Shop");
    EXPECT_FALSE(exists(home / "Shop.ts"));
    ExpectRefusal(R"({"name": "Shop"})", "ElementsMapper");
    ExpectRefusal(LayoutNamed("Shop"), "display", true);
    WriteFile(home / "Documents", "a file in the folder's place");
    ExpectRefusal(LayoutNamed("Shop"), "Documents");
}

TEST_F(PanelCommand, HandsTheClassToOtherProgramsThroughTheClipboard) {
    const VirtualDisplay display;
    ChildProcess tool = Start(LayoutNamed("Shop"), true);
    ASSERT_TRUE(tool.WaitForOutput("Shopts代码已复制到剪贴板\n")) << tool.GetErrors();
    EXPECT_TRUE(RunUntil([] { return !Clipboard::GetText().empty(); }));
    EXPECT_EQ(Clipboard::GetText(), shopClass);
    Clipboard::SetText("something else");
    // Asking also sends the change to the X server, which a window would do with its next frame.
    EXPECT_EQ(Clipboard::GetText(), "something else");
    EXPECT_EQ(tool.Wait(), 0);
    // Lets go of the display before it goes.
    FrameLoop::Shutdown();
}

}  // namespace
}  // namespace veltrane::test
