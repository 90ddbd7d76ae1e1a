#include "core/donot_destroy_manager.h"

#include <algorithm>
#include <vector>

#include "base/never_destroyed.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

struct KeptObjects {
    std::vector<Handle<GameObject>> list;
};

auto& Kept() { return NeverDestroyed<KeptObjects>().list; }

}  // namespace

void DonotDestroyManager::Describe(Class<DonotDestroyManager>& type) {
    type.Method<&Add>("Add", {"obj"});
    type.Method<&Remove>("Remove", {"obj"});
    type.Method<&Clear>("Clear");
    type.Method<&Log>("Log");
}

void DonotDestroyManager::Add(GameObject& object) {
    if (std::find(Kept().begin(), Kept().end(), &object) != Kept().end()) return;
    Kept().emplace_back(object);
    object.KeepAcrossScenes();
}

void DonotDestroyManager::Remove(GameObject* object) {
    if (object && std::erase(Kept(), object) > 0) object->Destroy();
}

void DonotDestroyManager::Clear() {
    for (const auto& object : std::exchange(Kept(), {})) {
        if (object) object->Destroy();
    }
}

void DonotDestroyManager::Log() {
    const auto objects = Kept();
    Logger::Info("count:" + std::to_string(objects.size()));
    for (const auto& object : objects) Logger::Info(object ? object->GetName() : "null");
}

}  // namespace veltrane
