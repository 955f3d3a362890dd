/*
 * Converts between Euler degrees and quaternions and builds placement matrices; both Euler
 * directions use the same YXZ order, so angles read back describe the same rotation.
 */
#include "platform/math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace farm {

Quaternion fromEulerDegrees(Vector3 degrees) {
  const Vector3 r = glm::radians(degrees);
  return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

Vector3 toEulerDegrees(Quaternion rotation) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
  auto wrap = [](float radians) {
    // `fmod` keeps the sign, so -90 becomes 270; a tiny negative angle plus 360 rounds to 360
    // itself and is returned as 0.
    float d = std::fmod(glm::degrees(radians), 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Matrix4 trs(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies the scale before the rotation, along the object's own axes.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

}  // namespace farm
