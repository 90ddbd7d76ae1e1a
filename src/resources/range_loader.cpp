#include "resources/range_loader.h"

#include <algorithm>

#include "reflect/class.h"

namespace veltrane {

void RangeLoader::Describe(Class<RangeLoader>& type) {
    type.Base<Component>();
    type.Field<&RangeLoader::frame>("frame", Authored | Scripted);
    type.Field<&RangeLoader::listener>("listener", Authored | Scripted);
    type.Method<&RangeLoader::Add>("Add", {"onChange(inRange)", "pos", "checkRangeX", "checkRangeY", "url"});
    type.Method<&RangeLoader::Remove>("Remove", {"key"});
    type.Method<&RangeLoader::Clear>("Clear");
    type.Method<&RangeLoader::GetInRangeList>("GetInRangeList");
}

glm::bvec2 RangeLoader::Trigger::Reaches(Vector3 point) const {
    return glm::lessThan(glm::abs(centre - Vector2(point.x, point.z)), range);
}

int32_t RangeLoader::Add(OnChange onChange, Vector3 pos, float checkRangeX, float checkRangeY,
                         std::optional<std::string> url) {
    const auto sharing = std::ranges::find(triggers, onChange, &Trigger::onChange);
    const int32_t key = sharing == triggers.end() ? ++lastKey : sharing->key;
    triggers.push_back(
        {std::move(onChange), {pos.x, pos.z}, {checkRangeX, checkRangeY}, url.value_or(""), key});
    return key;
}

void RangeLoader::Remove(int32_t key) {
    const auto found = std::ranges::find(triggers, key, &Trigger::key);
    if (found != triggers.end()) triggers.erase(found);
}

void RangeLoader::Clear() {
    triggers.clear();
    frameCounter = 0;
}

std::vector<std::string> RangeLoader::GetInRangeList() {
    const Vector3 position = listener->GetPosition();
    std::vector<std::string> urls;
    for (Trigger& trigger : triggers) {
        if (!glm::any(trigger.Reaches(position))) continue;
        trigger.inside = true;
        if (!trigger.url.empty()) urls.push_back(trigger.url);
    }
    return urls;
}

void RangeLoader::OnFrame() {
    if (!listener || triggers.empty() || ++frameCounter < frame) return;
    frameCounter = 0;
    const Vector3 position = listener->GetPosition();
    for (size_t index = triggers.size(); index-- > 0;) {
        if (index >= triggers.size()) continue;  // a function has removed some
        const bool inside = glm::all(triggers[index].Reaches(position));
        if (std::exchange(triggers[index].inside, inside) != inside) triggers[index].onChange(inside);
    }
}

}  // namespace veltrane
