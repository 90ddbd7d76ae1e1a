#include "core/translate_util.h"

#include "reflect/class.h"

namespace veltrane {

void TranslateUtil::Describe(Class<TranslateUtil>& type) {
    type.Method<&ToStringList>("ToStringList", {"arr"});
}

}  // namespace veltrane
