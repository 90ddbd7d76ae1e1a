#pragma once

#include <string>

#include "engine/scene/component.h"

// Settings that authoring tools leave in layouts. They do nothing at run time.
namespace veltrane {

class CollapseHelper final : public Component {
public:
    static void Describe(Class<CollapseHelper>& type);

    bool KeepCollapsed = true;
};

class TileMapHelper final : public Component {
public:
    static void Describe(Class<TileMapHelper>& type);

    int32_t mapLength = 0;
    std::string mapName;
    std::string mapExcelPath;
    int32_t rowOffset = 2;
    int32_t colOffset = 1;
    int32_t IDBreak = 10000;
};

}  // namespace veltrane
