#include "resources/range_loader.h"

#include <gmock/gmock.h>

#include "support/frames.h"

namespace veltrane::test {
namespace {

TEST(RangeLoader, ReportsEnteringAndLeavingButListsOnEitherAxis) {
    auto& loader = GameObject::Create("loader").AddComponent<RangeLoader>();
    loader.listener = GameObject::Create("hero").GetTransform();
    std::vector<bool> changes;
    const int32_t key =
        loader.Add([&](bool inside) { changes.push_back(inside); }, {10, 99, 0}, 2, 2, "town");
    for (const Vector3& position : {Vector3(8, 0, 0), Vector3(9, 0, 1), Vector3(9, 0, 50)}) {
        loader.listener->SetPosition(position);
        RunFrames(2);
    }
    EXPECT_THAT(loader.GetInRangeList(), testing::ElementsAre("town"));
    RunFrames();
    EXPECT_EQ(changes, (std::vector{true, false, false}));
    loader.Remove(key);
    EXPECT_TRUE(loader.GetInRangeList().empty());
}

}  // namespace
}  // namespace veltrane::test
