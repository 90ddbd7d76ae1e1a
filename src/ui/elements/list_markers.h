#pragma once

#include "core/custom_behaviour.h"

namespace veltrane::Game {

// The lists themselves are written in script. These classes only tell scripts which kind an element is.

class UIList final : public CustomBehaviour {
public:
    static void Describe(Class<UIList>& type);
};

class UIListItem final : public CustomBehaviour {
public:
    static void Describe(Class<UIListItem>& type);
};

class UIFixedList final : public CustomBehaviour {
public:
    static void Describe(Class<UIFixedList>& type);
};

class UIGroupList final : public CustomBehaviour {
public:
    static void Describe(Class<UIGroupList>& type);
};

class UIGroupListItem final : public CustomBehaviour {
public:
    static void Describe(Class<UIGroupListItem>& type);
};

}  // namespace veltrane::Game
