#include "platform/window/meshes.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace farm {
namespace {

constexpr int kSegments = 32;  // around a sphere or a cylinder
constexpr int kRings = 16;     // from pole to pole of a sphere

// Two triangles of a quad given counter-clockwise as seen from outside.
void quad(MeshData& mesh, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
          const MeshVertex& d) {
  mesh.insert(mesh.end(), {a, b, c, a, c, d});
}

Vector3 onCircle(int segment, float radius, float y) {
  const float angle = 2.0f * std::numbers::pi_v<float> * float(segment) / kSegments;
  return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

}  // namespace

MeshData boxMesh() {
  MeshData mesh;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      Vector3 normal(0.0f);
      normal[axis] = side;
      // Two directions across the face, chosen so that u × v points along the normal.
      Vector3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 0.5f * side;
      v[(axis + 2) % 3] = 0.5f;
      const Vector3 centre = 0.5f * normal;
      quad(mesh, {centre - u - v, normal}, {centre + u - v, normal}, {centre + u + v, normal},
           {centre - u + v, normal});
    }
  return mesh;
}

MeshData sphereMesh() {
  MeshData mesh;
  const auto point = [](int ring, int segment) {
    const float polar = std::numbers::pi_v<float> * float(ring) / kRings;
    const Vector3 p = onCircle(segment, std::sin(polar), std::cos(polar));
    return MeshVertex{0.5f * p, p};
  };
  for (int ring = 0; ring < kRings; ++ring)
    for (int s = 0; s < kSegments; ++s)
      quad(mesh, point(ring, s), point(ring + 1, s), point(ring + 1, s + 1), point(ring, s + 1));
  return mesh;
}

MeshData cylinderMesh() {
  MeshData mesh;
  const Vector3 up(0, 1, 0);
  for (int s = 0; s < kSegments; ++s) {
    const Vector3 a = onCircle(s, 0.5f, 0.0f), b = onCircle(s + 1, 0.5f, 0.0f);
    const Vector3 na = 2.0f * a, nb = 2.0f * b;
    quad(mesh, {a - up, na}, {b - up, nb}, {b + up, nb}, {a + up, na});
    mesh.insert(mesh.end(), {{up, up}, {a + up, up}, {b + up, up}});
    mesh.insert(mesh.end(), {{-up, -up}, {b - up, -up}, {a - up, -up}});
  }
  return mesh;
}

MeshData planeMesh() {
  MeshData mesh;
  const Vector3 up(0, 1, 0);
  quad(mesh, {{-5, 0, 5}, up}, {{5, 0, 5}, up}, {{5, 0, -5}, up}, {{-5, 0, -5}, up});
  return mesh;
}

Mesh::Mesh(const MeshData& data) : count_(GLsizei(data.size())) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(MeshVertex)), data.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glBindVertexArray(0);
}

Mesh::~Mesh() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void Mesh::draw() const {
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, count_);
}

}  // namespace farm
