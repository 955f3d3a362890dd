#pragma once
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/window/gl.h"

namespace farm {

// A linked vertex + fragment program. A compile or link failure is kept in `error()` and leaves
// the program invalid, so the window can say what went wrong instead of drawing garbage.
class ShaderProgram {
 public:
  ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool valid() const { return program_ != 0; }
  const std::string& error() const { return error_; }
  void use() const { glUseProgram(program_); }
  void set(const char* name, int value) const;
  void set(const char* name, float value) const;
  void set(const char* name, const Vector2& value) const;
  void set(const char* name, const Matrix4& value) const;
  void set(const char* name, const Vector3& value) const;
  void set(const char* name, const Color& value) const;

 private:
  GLuint compile(GLenum kind, std::string_view source);

  GLuint program_ = 0;
  std::string error_;
};

}  // namespace farm
