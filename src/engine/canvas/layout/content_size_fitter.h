#pragma once

#include "engine/canvas/layout/layout_rebuilder.h"

namespace veltrane::inline Engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
void Describe(Enum<FitMode>& type);

// Gives its rectangle the size that the other components of its object ask for.
class ContentSizeFitter final : public LayoutComponent, public SelfLayoutController {
public:
    static void Describe(Class<ContentSizeFitter>& type);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

private:
    void ApplyLayout(Axis axis) override;
};

}  // namespace veltrane::inline Engine
