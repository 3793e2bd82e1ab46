#pragma once
// The drawing's own GL helpers: only the render library's sources include this.

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/color.h"

namespace nimbrel::gl {

// Vertex attribute slots shared by every shader.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kUv = 2;
constexpr GLuint kColor = 3;
constexpr GLuint kMask = 4;
constexpr GLuint kInstance0 = 5;  // instanced data takes the slots from here on
constexpr GLuint kInstanceSlots = 4;

// From the anisotropic filtering extension, which the ES 3.0 headers leave out.
constexpr GLenum kMaxAnisotropy = 0x84FE;

/// Where GL's vertex and index calls take a pointer, a bound buffer reads it as an offset into itself.
inline const void* BufferOffset(size_t offset) {
  return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr): GL's own convention
}

/// A colour channel from 0 to 1 as a byte. Colours come from meshes and templates in downloaded
/// bundles: a channel that is no number reads as 0, where converting it would be undefined.
inline uint8_t UnitToByte(float value) {
  if (!(value > 0.0f)) return 0;
  return static_cast<uint8_t>(std::lround(std::min(value, 1.0f) * 255.0f));
}

inline glm::vec4 ToVec4(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

/// A linked vertex and fragment shader, with its uniforms looked up once each.
class Program {
 public:
  Program() = default;
  /// `defines` is GLSL placed after the version line of both stages. Throws std::runtime_error with the
  /// compiler's log when a stage does not build.
  Program(std::string_view name, std::string_view defines, std::string_view vertex,
          std::string_view fragment);
  ~Program();
  Program(Program&& other) noexcept;
  Program& operator=(Program&& other) noexcept;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Use() const { glUseProgram(id); }
  GLint Location(const char* name);
  void Set(const char* name, int value) { glUniform1i(Location(name), value); }
  void Set(const char* name, float value) { glUniform1f(Location(name), value); }
  void Set(const char* name, const glm::vec2& value);
  void Set(const char* name, const glm::vec3& value);
  void Set(const char* name, const glm::vec4& value);
  void Set(const char* name, const glm::mat4& value);
  void Set(const char* name, const Color& value) { Set(name, ToVec4(value)); }

 private:
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
};

/// A buffer rewritten every frame, grown as needed.
class StreamBuffer {
 public:
  explicit StreamBuffer(GLenum target = GL_ARRAY_BUFFER) : target(target) {}
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  /// Binds the buffer and fills it with `bytes` from `data`.
  void Upload(const void* data, size_t bytes);
  void Bind() const { glBindBuffer(target, id); }

 private:
  GLenum target;
  GLuint id = 0;
  size_t capacity = 0;
};

}  // namespace nimbrel::gl
