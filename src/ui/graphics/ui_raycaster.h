#pragma once

#include "engine/canvas/graphic.h"

namespace veltrane {

// An invisible hit area: it draws nothing, and takes pointer events anywhere in its rectangle.
class UIRaycaster final : public Graphic {
public:
    static void Describe(Class<UIRaycaster>& type);

private:
    void OnPopulateMesh(MeshBuilder&) override {}
};

}  // namespace veltrane
