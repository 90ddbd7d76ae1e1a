/*
 * Turns a layout file into a TypeScript panel class. The layout is built as live objects, the
 * ElementsMapper on its top object generates the class, and the result goes either to a file,
 * whose path is printed, or to the clipboard.
 */
#include <fmt/format.h>

#include <memory>
#include <string>

#include "base/files.h"
#include "commands.h"
#include "devtools/authoring/panel_ts_factory.h"
#include "engine/content/content_error.h"
#include "engine/content/layout.h"
#include "engine/platform/clipboard.h"

namespace veltrane {
namespace {

struct Options {
    std::string layout;
    bool clipboard = false;
};

void CopyToClipboard(const ElementsMapper& elements) {
    constexpr double servingSeconds = 120;
    if (!Clipboard::IsShared()) throw Error("there is no clipboard without a display");
    elements.CreateTsToClipboard();
    // Under X11 the process that copied has to answer each paste itself, so Serve keeps this one
    // alive; the two minutes are servingSeconds.
    Logger::Info("Paste it now: under X11 it lasts only while this waits, for two minutes at most.");
    Clipboard::Serve(servingSeconds);
}

void WriteToDocuments(const ElementsMapper& elements) {
    elements.CreateTsFile();
    // Waits first, so that the path is printed only once the file is there for whoever reads the
    // output.
    PanelTsFactory::Instance().WaitUntilWritten();
    fmt::print("{}\n", PanelTsFactory::Instance().GetFileOf(elements.GetName()).native());
}

void WritePanel(const Options& options) {
    // Only the names matter, so the assets that the layout refers to stay unloaded.
    const AssetFinder nothing = [](const std::string&, const ClassInfo&) { return nullptr; };
    const Ref<GameObject> root = BuildLayout(ReadFile(options.layout), options.layout, nothing);
    // Looks at the top object only, so a mapper on a child does not count.
    const ElementsMapper* elements = root->GetComponent<ElementsMapper>();
    if (!elements) throw ContentError(options.layout, "the top object has no ElementsMapper");
    (options.clipboard ? CopyToClipboard : WriteToDocuments)(*elements);
}

}  // namespace

void AddPanelCommand(CLI::App& app) {
    // The callback runs in parse, after this function has returned, so it shares ownership of the
    // options that CLI11 fills in.
    const auto options = std::make_shared<Options>();
    CLI::App& command =
        *app.add_subcommand("panel", "Write a TypeScript panel class for a layout into the documents folder");
    command.add_option("LAYOUT", options->layout, "A .prefab with an ElementsMapper at its top")->required();
    command.add_flag("--clipboard", options->clipboard, "Put it on the clipboard instead");
    command.callback([options] { WritePanel(*options); });
}

}  // namespace veltrane
