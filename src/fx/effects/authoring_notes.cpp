/*
 * Registers two components that hold nothing but data. Each Describe names the base and binds
 * every field to a string given apart from the C++ identifier, so renaming a member leaves its
 * registered name as it was.
 */
#include "fx/effects/authoring_notes.h"

#include "reflect/class.h"

namespace veltrane {

void CollapseHelper::Describe(Class<CollapseHelper>& type) {
    type.Base<Component>();
    type.Field<&CollapseHelper::KeepCollapsed>("KeepCollapsed", Authored);
}

void TileMapHelper::Describe(Class<TileMapHelper>& type) {
    type.Base<Component>();
    type.Field<&TileMapHelper::mapLength>("mapLength", Authored);
    type.Field<&TileMapHelper::mapName>("mapName", Authored);
    type.Field<&TileMapHelper::mapExcelPath>("mapExcelPath", Authored);
    type.Field<&TileMapHelper::rowOffset>("rowOffset", Authored);
    type.Field<&TileMapHelper::colOffset>("colOffset", Authored);
    type.Field<&TileMapHelper::IDBreak>("IDBreak", Authored);
}

}  // namespace veltrane
