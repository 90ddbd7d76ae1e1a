#include "core/check_frame.h"

#include "reflect/class.h"

namespace veltrane {

void CheckFrame::Describe(Class<CheckFrame>& type) { type.Base<Component>(); }

void CheckFrame::OnFrame() {
    if (++frameCnt == 2) Destroy();
}

}  // namespace veltrane
