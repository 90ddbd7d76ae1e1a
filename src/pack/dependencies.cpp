/*
 * Checks the dependencies between packages and settles which packages ship. Both jobs follow the
 * keys in Package::dependencies and look them up with at(), so each key there must belong to a
 * package in the map. CheckDependencies runs one CycleSearch over the whole map, so what one
 * package's search has finished is not searched again for the next. MarkShipped sets the ships
 * flags, which must be false when it starts: a package already marked is passed over together with
 * its dependencies.
 */
#include "pack/dependencies.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>
#include <unordered_map>

#include "base/text.h"
#include "engine/content/content_error.h"
#include "resources/catalogue/catalogue_file.h"

namespace veltrane::pack {
namespace {

const std::string& NameOf(const Package& package) { return package.files.front().shown; }

// A depth-first search on a stack of its own, since a chain may be of any length.
class CycleSearch {
public:
    explicit CycleSearch(const Packages& packages) : packages(packages) {}

    void From(const Package& start) {
        Enter(start);
        while (!trail.empty()) {
            auto& [package, next] = trail.back();
            if (next != package->dependencies.end()) {
                // The step moves on before Enter runs, as Enter may grow the trail and leave
                // package and next dangling.
                Enter(packages.at(*next++));
            } else {
                // The entry stays in the map as false, so that Enter passes over a finished
                // package. It is set before the pop, since package refers into the step that goes.
                isOnTrail[package] = false;
                trail.pop_back();
            }
        }
    }

private:
    struct Step {
        const Package* package;
        std::set<std::string>::const_iterator next;
    };

    void Enter(const Package& package) {
        const auto [mark, isNew] = isOnTrail.emplace(&package, true);
        if (isNew) return trail.push_back({&package, package.dependencies.begin()});
        if (!mark->second) return;
        std::string cycle;
        // If A needs B, B needs C and C needs B, the trail is A, B, C when B comes up again: the
        // message reads "B -> C -> B" and leaves out A.
        for (auto step = std::ranges::find(trail, &package, &Step::package); step != trail.end(); ++step)
            cycle += NameOf(*step->package) + " -> ";
        throw ContentError(NameOf(package), "dependency cycle: " + cycle + NameOf(package));
    }

    const Packages& packages;
    std::vector<Step> trail;
    std::unordered_map<const Package*, bool> isOnTrail;  // of every package seen
};

bool Fits(const Package& package, const std::string& pattern) {
    return std::ranges::any_of(package.files, [&](const SourceFile& file) {
        return fnmatch(pattern.c_str(), ToLower(file.path).c_str(), 0) == 0;
    });
}

}  // namespace

void CheckDependencies(const Packages& packages) {
    CycleSearch search(packages);
    for (const auto& [key, package] : packages) {
        if (package.dependencies.size() > BundleCatalog::maxDependencies) {
            throw ContentError(NameOf(package),
                               fmt::format("{} dependencies, more than {}", package.dependencies.size(),
                                           BundleCatalog::maxDependencies));
        }
        search.From(package);
    }
}

void MarkShipped(Packages& packages, const std::vector<std::string>& patterns) {
    std::vector<Package*> found;
    for (const std::string& pattern : patterns) {
        const std::string lowered = ToLower(pattern);
        const size_t before = found.size();
        for (auto& [key, package] : packages) {
            if (Fits(package, lowered)) found.push_back(&package);
        }
        // A package that fits two patterns is put in twice, so the second pattern still counts as
        // fitting something; the loop below follows it once.
        if (found.size() == before)
            throw ContentError(GameSettings::fileName, "ship: no file fits \"" + pattern + "\"");
    }
    while (!found.empty()) {
        Package& package = *found.back();
        found.pop_back();
        if (std::exchange(package.ships, true)) continue;
        for (const std::string& key : package.dependencies) found.push_back(&packages.at(key));
    }
}

}  // namespace veltrane::pack
