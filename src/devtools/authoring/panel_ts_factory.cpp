/*
 * Builds the source text of a panel class from a list of named elements, then writes it to a file
 * or puts it on the clipboard. The way in is two hooks of ElementsMapper, set during static
 * initialisation, which fetch the shared instance when a command runs. CreateText turns the pairs
 * into ElementCreators and asks them for their pieces, section by section. A file is written on
 * another thread, and "writing" holds the newest write, which itself waits for the one before.
 * WaitUntilWritten joins that chain, at shutdown too.
 */
#include "devtools/authoring/panel_ts_factory.h"

#include <fmt/format.h>
#include <re2/re2.h>

#include <cstdlib>

#include "base/files.h"
#include "base/never_destroyed.h"
#include "base/text.h"
#include "engine/platform/clipboard.h"
#include "engine/scene/frame_loop.h"

namespace veltrane {
namespace {

namespace fs = std::filesystem;

// The mixed line breaks and indents are those of the panels that games already have.
constexpr char imports[] =
    "import { CommonForm, UILayer } from 'System/uilib/CommonForm.js';\r\n"
    "import { UIPathData } from 'System/data/UIPathData.js';\r\n"
    "import { KeyWord } from 'System/constants/KeyWord.js';\r\n"
    "import { GameObjectGetSet } from 'System/GameObjectGetSet.js';\r\n"
    "import { List } from 'System/uilib/List.js';\r\n"
    "import { MeshTextGetSet } from 'System/MeshTextGetSet';\r\n"
    "import { ImageGetSet } from 'System/ImageGetSet.js';\r\n"
    "\r\n";
// This goes through fmt::format, so literal braces are doubled and the one {} takes the class
// name: "ShopForm" gives "return UIPathData.ShopForm;".
constexpr char fixedMethods[] =
    "\r\n"
    "    constructor() {{\r\n"
    "        super(0);\r\n"
    "    }}\r\n"
    "    layer(): UILayer {{\r\n"
    "        return UILayer.Normal;\r\n"
    "    }}\r\n"
    "    protected resPath(): string {{\r\n"
    "        return UIPathData.{};\r\n"
    "    }}\r\n";

// A variable that is set but empty counts as not set.
std::string Variable(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Desktops keep the folder's name, which is in the user's language, in "user-dirs.dirs".
fs::path FindDocumentsFolder() {
    // The environment variable wins, then the entry in the list, then "Documents" below the home
    // folder, because a failed match leaves the preset text alone. With HOME=/home/me, the entry
    // "$HOME/Dokumente" becomes /home/me/Dokumente.
    const std::string home = Variable("HOME", ".");
    const std::string list = Variable("XDG_CONFIG_HOME", home + "/.config") + "/user-dirs.dirs";
    std::string folder = "$HOME/Documents";
    if (fs::exists(list)) RE2::PartialMatch(ReadFile(list), R"re((?m)^XDG_DOCUMENTS_DIR="(.+)")re", &folder);
    return Variable("XDG_DOCUMENTS_DIR", ReplaceAll(folder, "$HOME", home));
}

const bool commandsRegistered = [] {
    using Pairs = PanelTsFactory::Pairs;
    ElementsMapper::createTsFile = [](const std::string& className, const Pairs& pairs) {
        PanelTsFactory::Instance().CreatePanelTsFile(className, pairs);
    };
    ElementsMapper::createTsToClipboard = [](const std::string& className, const Pairs& pairs) {
        PanelTsFactory::Instance().CreateTsToClipboard(className, pairs);
    };
    return true;
}();

}  // namespace

PanelTsFactory& PanelTsFactory::Instance() { return NeverDestroyed<PanelTsFactory>(); }

PanelTsFactory::PanelTsFactory() : docPath(FindDocumentsFolder()) {
    // The lambda asks for the instance when the stage runs; asking for it here would re-enter its
    // own construction.
    FrameLoop::Add(Stage::Shutdown, [] { Instance().WaitUntilWritten(); });
}

ElementCreator PanelTsFactory::CreatorSpawn(const ObjectPair& objectPair) {
    if (!objectPair.Name) throw Error("an element has no name");
    return ElementCreator(*objectPair.Name);
}

std::string PanelTsFactory::CreateText(const std::string& className, const Pairs& elementPairs) {
    std::vector<ElementCreator> creators;
    for (const ObjectPair& pair : elementPairs) {
        // A pair without a name passes this test as well and makes CreatorSpawn throw, before any
        // text is put together.
        if (pair.Name != "mask") creators.push_back(CreatorSpawn(pair));
    }

    std::string text = imports;
    // A piece that is none adds nothing, not even an empty line.
    const auto writeLine = [&](const std::optional<std::string>& line) {
        if (line) text += *line + '\n';
    };
    writeLine("export class " + className + " extends CommonForm {");
    for (const ElementCreator& creator : creators) writeLine(creator.GenerateConstructCode());
    writeLine(fmt::format(fixedMethods, className));
    writeLine("\tprotected initElements() {");
    for (const ElementCreator& creator : creators) writeLine(creator.GenerateinitElementsCode());
    writeLine("\t}\n");
    writeLine("\tprotected initListeners() {\n\t\tsuper.initListeners();");
    for (const ElementCreator& creator : creators) writeLine(creator.GenerateInitListenerCode());
    writeLine("\t}\n");
    for (const ElementCreator& creator : creators) writeLine(creator.GenerateHandlerCode());
    writeLine("}");
    return text;
}

fs::path PanelTsFactory::GetFileOf(const std::string& className) const {
    using namespace std::string_view_literals;
    // The sv literal keeps the null character as the third one to look for; a plain C string would
    // end before it.
    if (className.find_first_of("/\\\0"sv) != className.npos)
        throw Error("the class name \"" + className + "\" cannot be the name of a file");
    return docPath / (className + ".ts");
}

void PanelTsFactory::CreatePanelTsFile(const std::string& className, const Pairs& elementPairs) {
    // Path and text are made on the caller's thread, so a bad name throws here and leaves an
    // earlier write undisturbed.
    const fs::path file = GetFileOf(className);
    const std::string text = CreateText(className, elementPairs);
    // The earlier future moves into the task so that the task can wait for it. It also keeps this
    // assignment from blocking, as it would if it replaced a std::async future that is still
    // running.
    writing = std::async(std::launch::async, [=, earlier = std::move(writing)]() mutable {
        // It may be writing the same file.
        if (earlier.valid()) Guarded([&] { earlier.get(); });
        WriteFile(file, text);
        Logger::Info(className + ".ts 生成完毕");
    });
}

void PanelTsFactory::WaitUntilWritten() {
    // get() rethrows a failure of the write and leaves the future invalid, so a second call
    // returns at once.
    if (writing.valid()) writing.get();
}

void PanelTsFactory::CreateTsToClipboard(const std::string& className, const Pairs& elementPairs) const {
    Clipboard::SetText(CreateText(className, elementPairs));
    Logger::Info(className + "ts代码已复制到剪贴板");
}

}  // namespace veltrane
