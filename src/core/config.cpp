#include "core/config.h"

#include "reflect/class.h"

namespace veltrane {

void game::Config::Describe(Class<Config>& type) {
    type.Field<&remoteResUrl>("remoteResUrl");
    type.Field<&gameid>("gameid");
    type.Field<&plat>("plat", Scripted | ReadOnly);
    type.Field<&apkpath>("apkpath", Scripted | ReadOnly);
    type.Field<&bundleId>("bundleId", Scripted | ReadOnly);
    type.Field<&productName>("productName", Scripted | ReadOnly);
}

void BuildDefines::Describe(Class<BuildDefines>& type) {
    type.Field<&defines>("defines", Scripted | ReadOnly);
}

}  // namespace veltrane
