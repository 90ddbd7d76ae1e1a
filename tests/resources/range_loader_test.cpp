/*
 * Moves a listener around areas and compares what RangeLoader reports through callbacks with what
 * it lists, then checks how UrlUtil joins the parts of an address. Areas are tested while frames
 * run, so a move shows in the reports after RunFrames.
 */
#include "resources/range_loader.h"

#include <gmock/gmock.h>

#include "resources/url_util.h"
#include "support/frames.h"

namespace veltrane::test {
namespace {

TEST(RangeLoader, ReportsEnteringAndLeavingButListsOnEitherAxis) {
    auto& loader = GameObject::Create("loader").AddComponent<RangeLoader>();
    loader.listener = GameObject::Create("hero").GetTransform();
    std::vector<bool> changes;
    const int32_t key =
        loader.Add([&](bool inside) { changes.push_back(inside); }, {10, 99, 0}, 2, 2, "town");
    // The first point is 2 away on x, which is not inside; the second is inside on both axes, the
    // third on x alone. The height of 99 plays no part.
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

TEST(RangeLoader, TestsEveryFewFramesAndStrictlyInside) {
    auto& loader = GameObject::Create("loader").AddComponent<RangeLoader>();
    loader.listener = GameObject::Create("hero").GetTransform();
    loader.listener->SetPosition({2, 0, 0});
    loader.frame = 3;
    std::vector<int> changes;
    const RangeLoader::OnChange onChange = [&](bool inside) { changes.push_back(inside); };
    const int32_t key = loader.Add(onChange, {0, 0, 0}, 2, 5, "edge");
    // The same callback gives the same key, even for another area. At distance 2 the listener is
    // outside the first and inside the second, hence one report.
    EXPECT_EQ(loader.Add(onChange, {0, 0, 0}, 3, 5, "within"), key);
    RunFrames(2);
    EXPECT_TRUE(changes.empty());
    RunFrames();
    EXPECT_EQ(changes, std::vector{1});

    // The first of the two goes; the one left is inside, so nothing changes.
    loader.Remove(key);
    EXPECT_THAT(loader.GetInRangeList(), testing::ElementsAre("within"));
    // An interval of 0 is accepted too.
    loader.frame = 0;
    RunFrames();
    EXPECT_EQ(changes, std::vector{1});
}

TEST(UrlUtil, AddsASlashOnlyWhereThereIsNone) {
    EXPECT_EQ(UrlUtil::Combineurl({"base/", "exe", "", "name"}), "base/exe/name");
    EXPECT_EQ(UrlUtil::Combineurl({"base", "exe"}), "base/exe");
    // An empty start does not end in a slash, so it gets one.
    EXPECT_EQ(UrlUtil::Combineurl({"", "exe"}), "/exe");
    EXPECT_EQ(UrlUtil::Combineurl({" a ", "b/"}), " a /b/");
}

}  // namespace
}  // namespace veltrane::test
