/*
 * Builds the primitive shapes in memory as plain triangle lists, then uploads them for drawing.
 * The builders work out corners, normals and texture coordinates and mostly pass them to `quad`,
 * which fixes the winding. There is no index buffer: shared corners are repeated, which lets a box
 * corner carry a different normal on each face. A Mesh copies the list into a vertex buffer once,
 * so it needs a current OpenGL context from construction to destruction, while the MeshData can be
 * dropped after the constructor.
 */
#include "platform/window/meshes.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace farm {
namespace {

// With 16 rings a sphere comes to 16 × 32 quads of 6 vertices, 3072 in all.
constexpr int kSegments = 32;  // around a sphere or a cylinder
constexpr int kRings = 16;     // from pole to pole of a sphere

// Two triangles of a quad given counter-clockwise as seen from outside.
void quad(MeshData& mesh, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
          const MeshVertex& d) {
  mesh.insert(mesh.end(), {a, b, c, a, c, d});
}

// Negating z makes rising segments run counter-clockwise seen from above: segment 8 of 32 is a
// quarter turn and lies at (0, y, -radius). The callers' windings rely on this direction.
Vector3 onCircle(int segment, float radius, float y) {
  const float angle = 2.0f * std::numbers::pi_v<float> * float(segment) / kSegments;
  return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

// A point of a cap or a plane of `size` on the texture as seen from above: x across, z up.
Vector2 fromAbove(Vector3 p, float size) { return {p.x / size + 0.5f, p.z / size + 0.5f}; }

}  // namespace

MeshData boxMesh() {
  MeshData mesh;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      Vector3 normal(0.0f);
      normal[axis] = side;
      // Two directions across the face, chosen so that u × v points along the normal.
      Vector3 u(0.0f), v(0.0f);
      // For axis 0 and side 1, u is (0, 0.5, 0) and v is (0, 0, 0.5), whose cross product points
      // along +x. For side -1, u flips and so does the product.
      u[(axis + 1) % 3] = 0.5f * side;
      v[(axis + 2) % 3] = 0.5f;
      const Vector3 centre = 0.5f * normal;
      quad(mesh, {centre - u - v, normal, {0, 0}}, {centre + u - v, normal, {1, 0}},
           {centre + u + v, normal, {1, 1}}, {centre - u + v, normal, {0, 1}});
    }
  return mesh;
}

MeshData sphereMesh() {
  MeshData mesh;
  const auto point = [](int ring, int segment) {
    const float polar = std::numbers::pi_v<float> * float(ring) / kRings;
    // On the unit sphere a point is its own normal, and half of it is the position. Ring 0 is the
    // top pole; at either pole the ring shrinks to a point, so one triangle of each quad there has
    // no area.
    const Vector3 p = onCircle(segment, std::sin(polar), std::cos(polar));
    return MeshVertex{0.5f * p, p, {float(segment) / kSegments, 1.0f - float(ring) / kRings}};
  };
  for (int ring = 0; ring < kRings; ++ring)
    for (int s = 0; s < kSegments; ++s)
      quad(mesh, point(ring, s), point(ring + 1, s), point(ring + 1, s + 1), point(ring, s + 1));
  return mesh;
}

MeshData cylinderMesh() {
  MeshData mesh;
  const Vector3 up(0, 1, 0);
  const Vector2 middle(0.5f);
  for (int s = 0; s < kSegments; ++s) {
    const Vector3 a = onCircle(s, 0.5f, 0.0f), b = onCircle(s + 1, 0.5f, 0.0f);
    const Vector3 na = 2.0f * a, nb = 2.0f * b;
    // The last strip ends at 32 / 32 = 1 rather than going back to 0, which would squeeze the
    // whole texture backwards into it.
    const float ua = float(s) / kSegments, ub = float(s + 1) / kSegments;
    quad(mesh, {a - up, na, {ua, 0}}, {b - up, nb, {ub, 0}}, {b + up, nb, {ub, 1}},
         {a + up, na, {ua, 1}});
    mesh.insert(mesh.end(),
                {{up, up, middle}, {a + up, up, fromAbove(a, 1)}, {b + up, up, fromAbove(b, 1)}});
    // The bottom cap takes b before a, because it is seen from below, where the turning direction
    // is reversed.
    mesh.insert(
        mesh.end(),
        {{-up, -up, middle}, {b - up, -up, fromAbove(b, 1)}, {a - up, -up, fromAbove(a, 1)}});
  }
  return mesh;
}

MeshData planeMesh() {
  MeshData mesh;
  const Vector3 up(0, 1, 0);
  const auto corner = [&](float x, float z) {
    const Vector3 p(x, 0, z);
    return MeshVertex{p, up, fromAbove(p, 10)};
  };
  // The +z edge comes first, which makes the corners counter-clockwise seen from above.
  quad(mesh, corner(-5, 5), corner(5, 5), corner(5, -5), corner(-5, -5));
  return mesh;
}

Mesh::Mesh(const MeshData& data) : count_(GLsizei(data.size())) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(MeshVertex)), data.data(),
               GL_STATIC_DRAW);
  // Locations 0, 1 and 2 must match the `layout(location)` numbers in the vertex shaders. The
  // vertex array remembers these settings together with the buffer they read.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
}

Mesh::~Mesh() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void Mesh::draw() const {
  // The vertex array stays bound afterwards, so that a run of draws needs no unbinding in between;
  // the caller unbinds at the end.
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, count_);
}

}  // namespace farm
