#include <gmock/gmock.h>

#include "core/check_frame.h"
#include "core/command_query.h"
#include "core/donot_destroy_manager.h"
#include "core/singleton.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_manager.h"
#include "support/frames.h"
#include "support/log_watch.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

TEST(CommandQuery, ReadsEveryArgumentAsAQuery) {
    Application::arguments = {"client", "x=0?a=1&&=2&empty=&url=h?k=v", "a=3&A=4"};
    CommandQuery::parse();
    const std::pair<const char*, const char*> cases[] = {
        {"a", "3"}, {"A", "4"}, {"url", "h?k=v"}, {"empty", ""}, {"", ""}, {"x", ""}, {"client", ""}};
    for (auto [key, value] : cases) EXPECT_EQ(CommandQuery::getValue(key), value) << key;
    EXPECT_THAT(TakeInfos(), ElementsAre("arg:client", testing::_, "arg:a=3&A=4"));
}

TEST(DonotDestroyManager, KeepsItsObjectsAcrossScenesUntilItDestroysThem) {
    const Handle<GameObject> kept = GameObject::Create("kept"), removed = GameObject::Create("removed"),
                             dead = GameObject::Create("dead"), stranger = GameObject::Create("stranger");
    for (const auto& object : {kept, kept, removed, dead}) DonotDestroyManager::Add(*object);
    DonotDestroyManager::Remove(removed.Get());
    DonotDestroyManager::Remove(stranger.Get());
    dead->Destroy();
    RunFrames();
    EXPECT_TRUE(stranger && !removed);

    SceneManager::SetBuilder([](const std::string&) { return std::vector<Ref<GameObject>>(); });
    SceneManager::LoadSceneNow("next");
    DonotDestroyManager::Log();
    EXPECT_THAT(TakeInfos(), ElementsAre("count:2", "kept", "null"));
    DonotDestroyManager::Clear();
    RunFrames();
    EXPECT_FALSE(kept);
}

TEST(CheckFrame, LeavesItsObjectInItsSecondFrame) {
    const Handle<GameObject> object = GameObject::Create("host");
    const Handle<CheckFrame> component = object->AddComponent<CheckFrame>();
    RunFrames();
    EXPECT_TRUE(component);
    RunFrames();
    EXPECT_TRUE(object && !component);
}

struct Flaky : Object, Singleton<Flaky> {
    Flaky() {
        if (++attempts == 1) throw Error("not yet");
    }
    static inline int attempts = 0;
};

TEST(Singleton, TriesAgainAfterAFailureAndOutlivesOtherOwners) {
    EXPECT_THROW(Flaky::ins(), Error);
    const Handle<Flaky> watched = Ref<Flaky>(Flaky::ins());
    EXPECT_EQ(watched.Get(), &Flaky::ins());
    EXPECT_EQ(Flaky::attempts, 2);
}

}  // namespace
}  // namespace veltrane::test
