#pragma once

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "devtools/authoring/element_creator.h"
#include "ui/elements/elements_mapper.h"

namespace veltrane {

// Writes the skeleton of a TypeScript panel class from a layout's element table. It serves the two authoring
// commands of ElementsMapper; no running game needs it.
class PanelTsFactory {
public:
    using Pairs = std::vector<ObjectPair>;

    static PanelTsFactory& Instance();
    PanelTsFactory();

    // Throws for a pair without a name.
    static ElementCreator CreatorSpawn(const ObjectPair& objectPair);
    static std::string CreateText(const std::string& className, const Pairs& elementPairs);

    // In the user's documents folder. Throws for a name that would lead elsewhere.
    std::filesystem::path GetFileOf(const std::string& className) const;
    // Replaces that file, in the background.
    void CreatePanelTsFile(const std::string& className, const Pairs& elementPairs);
    // Throws when the last file could not be written.
    void WaitUntilWritten();

    void CreateTsToClipboard(const std::string& className, const Pairs& elementPairs) const;

private:
    const std::filesystem::path docPath;
    std::future<void> writing;
};

}  // namespace veltrane
