#pragma once
// The primitive shapes the 3D scene is built from, as triangle lists with normals and texture
// coordinates, and their copies on the graphics card.
#include <vector>

#include "platform/math.h"
#include "platform/window/gl.h"

namespace farm {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv{0.0f};  // where on a texture, each from 0 to 1 across the face
};
using MeshData = std::vector<MeshVertex>;  // every three vertices make a triangle

// Each face of a box holds the whole texture; a sphere and a cylinder's side wrap it once around,
// and a cylinder's caps and a plane lie on it as seen from above, x across and z up.
MeshData boxMesh();       // a unit cube centred on the origin
MeshData sphereMesh();    // diameter 1, centred on the origin
MeshData cylinderMesh();  // diameter 1 and height 2, its axis along y, centred on the origin
MeshData planeMesh();     // 10 by 10 in x and z, facing up

class Mesh {
 public:
  explicit Mesh(const MeshData& data);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  void draw() const;

 private:
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  GLsizei count_ = 0;
};

}  // namespace farm
