#pragma once

#include "engine/scene/component.h"

namespace veltrane::I18N {

// Translates every text and input field at and below its object, once, when it is created.
class Translator final : public Component {
public:
    static void Describe(Class<Translator>& type);

private:
    void OnCreate() override;
};

}  // namespace veltrane::I18N
