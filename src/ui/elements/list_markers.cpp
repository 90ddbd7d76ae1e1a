/*
 * Registers each marker class with nothing but its base, which is enough for reflection to tell
 * the kinds apart, as they have no members of their own.
 */
#include "ui/elements/list_markers.h"

#include "reflect/class.h"

namespace veltrane::Game {

void UIList::Describe(Class<UIList>& type) { type.Base<CustomBehaviour>(); }

void UIListItem::Describe(Class<UIListItem>& type) { type.Base<CustomBehaviour>(); }

void UIFixedList::Describe(Class<UIFixedList>& type) { type.Base<CustomBehaviour>(); }

void UIGroupList::Describe(Class<UIGroupList>& type) { type.Base<CustomBehaviour>(); }

void UIGroupListItem::Describe(Class<UIGroupListItem>& type) { type.Base<CustomBehaviour>(); }

}  // namespace veltrane::Game
