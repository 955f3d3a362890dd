#pragma once
// Vectors, rotations and colours as the game uses them: y is up, a rotation turns +z (forward)
// and Euler angles are degrees applied about z, then x, then y.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace farm {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;  // glm stores (w, x, y, z); the game's JSON writes x, y, z, w
using Color = glm::vec4;       // r, g, b, a in 0..1
using Matrix4 = glm::mat4;

inline constexpr Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion fromEulerDegrees(Vector3 degrees);
Vector3 toEulerDegrees(Quaternion rotation);  // each angle in [0, 360)
Matrix4 trs(Vector3 position, Quaternion rotation, Vector3 scale);

}  // namespace farm
