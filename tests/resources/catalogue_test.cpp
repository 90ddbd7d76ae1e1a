#include "resources/catalogue/catalogue.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

TEST(Catalogue, ALaterEntryReplacesAnEarlierOneWithTheSameKeyInItsPlace) {
    std::vector<CatalogueEntry> stored;
    for (const auto& [key, hash] : {std::pair{"a.ab", "1"}, {"b.ab", "2"}, {"a.ab", "3"}, {"c.ab", "4"}})
        stored.push_back({key, hash});
    const Catalogue catalogue(std::move(stored));

    std::vector<std::string> order;
    for (const ResInfo& entry : catalogue.GetEntries()) order.push_back(entry.url + "=" + entry.hashCode);
    EXPECT_EQ(order, (std::vector<std::string>{"a.ab=3", "b.ab=2", "c.ab=4"}));
    for (const ResInfo& entry : catalogue.GetEntries()) EXPECT_EQ(catalogue.Find(entry.url), &entry);
    EXPECT_FALSE(catalogue.Find("d.ab"));
}

}  // namespace
}  // namespace veltrane::test
