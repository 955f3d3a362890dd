#pragma once
// The primitive shapes the 3D scene is built from, as triangle lists with normals, and their copies
// on the graphics card.
#include <vector>

#include "platform/math.h"
#include "platform/window/gl.h"

namespace farm {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
};
using MeshData = std::vector<MeshVertex>;  // every three vertices make a triangle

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
