/*
 * Compares FlatMap with std::unordered_map over a long random run of insertions and erasures, and
 * then tries the keys most easily mistaken for an empty slot. Both maps get the same operations,
 * and after each step their sizes and a sample of keys must agree.
 */
#include "resources/flat_map.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace veltrane::test {
namespace {

// Few distinct hashes, so that runs of colliding keys form, wrap around the end and get broken up.
struct Clumping {
    // The 300 keys share seven hashes, about 43 to each.
    size_t operator()(int key) const { return key % 7; }
};

TEST(FlatMap, AgreesWithAStandardMapThroughInsertionsAndErasures) {
    FlatMap<int, int, Clumping> flat;
    std::unordered_map<int, int> model;
    // A fixed seed repeats the same steps in every run, so a failure can be reproduced.
    std::mt19937 random(5);
    for (int step = 0; step < 20'000; ++step) {
        const int key = int(random() % 300);
        if (random() % 3 == 0) {
            flat.Erase(key);
            model.erase(key);
        } else {
            const auto [value, isNew] = flat.Emplace(key, step);
            // A key that is already there keeps its old value in both maps.
            EXPECT_EQ(isNew, model.emplace(key, step).second);
            EXPECT_EQ(*value, model.at(key));
        }
        ASSERT_EQ(flat.Size(), model.size());
        for (int probe = 0; probe < 300; probe += 37) {
            const int* found = flat.Find(probe);
            ASSERT_EQ(found != nullptr, model.contains(probe)) << probe;
            if (found) {
                EXPECT_EQ(*found, model.at(probe));
            }
        }
    }
}

TEST(FlatMap, TakesAZeroHashAndTheNullPointer) {
    FlatMap<const int*, bool> flat;
    EXPECT_FALSE(flat.Contains(nullptr));
    flat.Emplace(nullptr, true);
    EXPECT_TRUE(flat.Contains(nullptr));
    flat.Erase(nullptr);
    EXPECT_FALSE(flat.Contains(nullptr));
    EXPECT_EQ(flat.Size(), 0u);
}

}  // namespace
}  // namespace veltrane::test
