#include "base/slerp.h"

namespace veltrane {

Vector3 SlerpUnclamped(Vector3 from, Vector3 to, float t) {
    const Vector3 start = Normalized(from), end = Normalized(to);
    if (start == Vector3(0) || end == Vector3(0)) return LerpUnclamped(from, to, t);
    const Quaternion arc = FromToRotation(start, end);
    return glm::angleAxis(glm::angle(arc) * t, glm::axis(arc)) * start *
           LerpUnclamped(glm::length(from), glm::length(to), t);
}

}  // namespace veltrane
