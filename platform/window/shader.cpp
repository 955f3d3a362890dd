/*
 * Turns two shader sources into a linked OpenGL program and sets its uniforms by name. The
 * constructor compiles both stages and links them only if both succeeded; otherwise `program_`
 * stays 0 and `error_` holds the first failure. The `set` overloads look up the name in this
 * program but write to the one in use, so `use()` must come first. A name the program doesn't have
 * gives location -1, which OpenGL silently ignores.
 */
#include "platform/window/shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace farm {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero; the buffer has at least one zero character, so an
  // absent log reads as an empty string.
  std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (vertex && fragment) {
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
      // The log belongs to the program, so it is read before the program is deleted.
      error_ = "shader link: " + infoLog(program_, true);
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  // An attached shader is only marked here and goes with its program; a 0 from a failed compile is
  // ignored.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

GLuint ShaderProgram::compile(GLenum kind, std::string_view source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.data();
  const auto length = GLint(source.size());
  // The length is passed because a string_view need not end in a zero.
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  // If both stages fail, the vertex shader's message is kept.
  if (error_.empty()) error_ = "shader compile: " + infoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

void ShaderProgram::set(const char* name, int value) const {
  glUniform1i(glGetUniformLocation(program_, name), value);
}

void ShaderProgram::set(const char* name, float value) const {
  glUniform1f(glGetUniformLocation(program_, name), value);
}

void ShaderProgram::set(const char* name, const Vector2& value) const {
  glUniform2fv(glGetUniformLocation(program_, name), 1, glm::value_ptr(value));
}

void ShaderProgram::set(const char* name, const Matrix4& value) const {
  // No transposing: glm stores matrices by column, as OpenGL expects.
  glUniformMatrix4fv(glGetUniformLocation(program_, name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::set(const char* name, const Vector3& value) const {
  glUniform3fv(glGetUniformLocation(program_, name), 1, glm::value_ptr(value));
}

void ShaderProgram::set(const char* name, const Color& value) const {
  glUniform4fv(glGetUniformLocation(program_, name), 1, glm::value_ptr(value));
}

}  // namespace farm
