/*
 * Builds linked GLSL programs from source text, sets their uniforms by name, and keeps a growing
 * buffer for streamed data. A program's constructor compiles both stages, fixes the attribute
 * slots and links, and a failure at any step throws after deleting the GL objects made so far. The
 * setters share a cache of uniform locations and write to whichever program is current, so Use
 * comes before Set.
 */
#include "platform/render/gl/gl.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace nimbrel::gl {
namespace {

constexpr std::string_view kVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the closing zero and is 0 when there is no log. Keeping at least
  // one zeroed char makes that case an empty string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return std::string(log.data());
}

GLuint Compile(GLenum stage, std::string_view name, std::string_view defines, std::string_view body) {
  // GLSL wants the version line ahead of everything else, so the defines can only follow it.
  const std::string source = std::string(kVersion) + std::string(defines) + "\n" + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("The " + std::string(name) +
                             (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not build: " + log);
  }
  return shader;
}

}  // namespace

Program::Program(std::string_view name, std::string_view defines, std::string_view vertex,
                 std::string_view fragment) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, name, defines, vertex);
  GLuint fs = 0;
  // The vertex shader is a bare handle with no owner, so it has to be deleted by hand before the
  // error travels on.
  try {
    fs = Compile(GL_FRAGMENT_SHADER, name, defines, fragment);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  // Slot bindings take effect at the next link, so they all come before glLinkProgram. Names a
  // shader does not declare are ignored, which lets one list serve every program.
  glBindAttribLocation(id, kPosition, "aPosition");
  glBindAttribLocation(id, kNormal, "aNormal");
  glBindAttribLocation(id, kUv, "aUv");
  glBindAttribLocation(id, kColor, "aColor");
  glBindAttribLocation(id, kMask, "aMask");
  // Instanced and per-pass streams share the slots after the mesh's own; no shader reads two of a slot.
  const char* const slotNames[][3] = {{"aModel0", "aCenterSize", "aClip"},
                                      {"aModel1", "aParticleColor", "aKind"},
                                      {"aModel2", "aRotation", nullptr},
                                      {"aModel3", nullptr, nullptr}};
  for (GLuint slot = 0; slot < kInstanceSlots; ++slot) {
    for (const char* name : slotNames[slot]) {
      if (name) glBindAttribLocation(id, kInstance0 + slot, name);
    }
  }
  glBindAttribLocation(id, kPosition, "aCorner");
  glLinkProgram(id);
  // Shaders still attached are only marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(id, true);
    // A constructor that throws gets no destructor call, so the program is deleted here.
    glDeleteProgram(id);
    id = 0;
    throw std::runtime_error("The " + std::string(name) + " shader does not link: " + log);
  }
}

Program::~Program() {
  if (id) glDeleteProgram(id);
}

Program::Program(Program&& other) noexcept
    : id(std::exchange(other.id, 0)), locations(std::move(other.locations)) {}

Program& Program::operator=(Program&& other) noexcept {
  if (this != &other) {
    if (id) glDeleteProgram(id);
    id = std::exchange(other.id, 0);
    // Locations hold only for the program they were asked of, so the cache moves together with the
    // id.
    locations = std::move(other.locations);
  }
  return *this;
}

GLint Program::Location(const char* name) {
  auto found = locations.find(name);
  if (found != locations.end()) return found->second;
  // A name the program does not use gives -1. That is cached as well, and the glUniform calls
  // silently ignore it.
  const GLint location = glGetUniformLocation(id, name);
  locations.emplace(name, location);
  return location;
}

void Program::Set(const char* name, const glm::vec2& value) {
  glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void Program::Set(const char* name, const glm::vec3& value) {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void Program::Set(const char* name, const glm::vec4& value) {
  glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void Program::Set(const char* name, const glm::mat4& value) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

StreamBuffer::~StreamBuffer() {
  if (id) glDeleteBuffers(1, &id);
}

void StreamBuffer::Upload(const void* data, size_t bytes) {
  if (!id) glGenBuffers(1, &id);
  glBindBuffer(target, id);
  // Growth at least doubles: with a capacity of 1000, 1200 bytes give 2000 and 5000 bytes give
  // 5000. The capacity never shrinks.
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  // Orphaning lets the driver hand out fresh memory instead of waiting on the previous frame's draws.
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace nimbrel::gl
