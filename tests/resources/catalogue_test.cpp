/*
 * Checks which keys a catalogue may hold together and how it treats a repeated one.
 * FindPathsThatClash looks at raw entries before a catalogue is built and describes the first
 * conflict it returns, or returns nothing. Catalogue then merges entries of equal key, which is
 * why an exact repeat is no clash while two spellings of one path are.
 */
#include "resources/catalogue/catalogue.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

TEST(Catalogue, FindsPathsThatTheCacheCannotHoldSideBySide) {
    // Doubled slashes and . steps are ignored in the comparison, but the message quotes the keys
    // as they were written. A null text means that the keys can live side by side.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"raw/x", "raw/x/y"}, "raw/x as a file and as a folder, of raw/x/y"},
        {{"raw/x/y/z.ab", "raw/x"}, "raw/x as a file and as a folder, of raw/x/y/z.ab"},
        {{"raw//x", "./raw/x/./y"}, "raw//x as a file and as a folder, of ./raw/x/./y"},
        {{"raw/x", "raw/x.y", "raw/xy/z", "raw/x.ab", "raw/x"}, nullptr},
        {{"raw/x", "raw//x"}, "names one file twice, as raw/x and as raw//x"},
        {{"raw/./x", "a.ab", "raw/x"}, "names one file twice, as raw/./x and as raw/x"},
        {{"raw/x/", "raw/x"}, "names one file twice, as raw/x/ and as raw/x"},
        {{"raw/x", "Preferences.json/x.ab"},
         "Preferences.json/x.ab: its download would take the place of the client's own preferences.json"},
        {{"raw/version.txt", "raw/preferences.json/x", "assetbundleconfiglist.ab.old"}, nullptr},
    };
    for (const auto& [keys, clash] : cases) {
        std::vector<CatalogueEntry> entries;
        for (const char* key : keys) entries.push_back({key, "hash", 1});
        const std::optional<RefusedCatalogue> found = FindPathsThatClash(entries);
        if (clash) {
            EXPECT_NE(std::string(found ? found->what() : "").find(clash), std::string::npos)
                << (found ? found->what() : "none");
        } else {
            // The message is evaluated only when the check fails, so an empty result is not
            // dereferenced.
            EXPECT_FALSE(found) << found->what();
        }
    }
}

TEST(Catalogue, ALaterEntryReplacesAnEarlierOneWithTheSameKeyInItsPlace) {
    std::vector<CatalogueEntry> stored;
    for (const auto& [key, hash] : {std::pair{"a.ab", "1"}, {"b.ab", "2"}, {"a.ab", "3"}, {"c.ab", "4"}})
        stored.push_back({key, hash});
    const Catalogue catalogue(std::move(stored));

    std::vector<std::string> order;
    for (const ResInfo& entry : catalogue.GetEntries()) order.push_back(entry.url + "=" + entry.hashCode);
    EXPECT_EQ(order, (std::vector<std::string>{"a.ab=3", "b.ab=2", "c.ab=4"}));
    // Find must give the address of the listed entry and not of a copy, so that a flag set through
    // it shows in the list.
    for (const ResInfo& entry : catalogue.GetEntries()) EXPECT_EQ(catalogue.Find(entry.url), &entry);
    EXPECT_FALSE(catalogue.Find("d.ab"));
}

}  // namespace
}  // namespace veltrane::test
