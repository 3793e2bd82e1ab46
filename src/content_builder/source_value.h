#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/color.h"

namespace nimbrel {

/// One value of a JSON source file together with where it lies in it ("parts[2].loft.sections[0].z").
/// Every generator reads its parameters through it, so that a missing member, a value of the wrong
/// kind or one out of range fails with the file and the place, the way an author can find it.
/// Parsing refuses a member named twice in one object: the second would silently win.
class SourceValue {
 public:
  /// Throws ContentError naming `file` for text that is not JSON or names a member twice.
  static SourceValue Parse(std::string_view text, std::string file);

  const std::string& File() const;
  /// The place inside the file; empty for the whole document.
  const std::string& Path() const { return path; }
  /// "file: place" for messages.
  std::string Where() const;
  [[noreturn]] void Fail(const std::string& what) const;

  bool IsNull() const;
  bool IsObject() const;
  bool IsArray() const;
  bool IsText() const;
  bool IsNumber() const;

  bool Has(std::string_view key) const;
  SourceValue Get(std::string_view key) const;  // a missing member fails
  std::optional<SourceValue> Find(std::string_view key) const;
  std::vector<std::string> Keys() const;  // in the order the file gives them
  /// Fails naming the first member not among `allowed`, which catches a misspelt parameter.
  void OnlyKeys(std::initializer_list<std::string_view> allowed) const;
  size_t Size() const;  // of an array
  SourceValue At(size_t index) const;

  double Number() const;
  double Number(double minimum, double maximum) const;  // fails outside the range
  int Int(int minimum, int maximum) const;              // a whole number in the range
  bool Bool() const;
  std::string Text() const;
  /// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] from 0 to 1.
  Color Colour() const;
  glm::vec2 Vec2() const;
  glm::vec3 Vec3() const;

  // The same, for an optional member with a fallback.
  double Number(std::string_view key, double fallback, double minimum, double maximum) const;
  int Int(std::string_view key, int fallback, int minimum, int maximum) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string Text(std::string_view key, std::string fallback) const;
  Color Colour(std::string_view key, Color fallback) const;
  glm::vec3 Vec3(std::string_view key, glm::vec3 fallback) const;

  /// The JSON library's value, for the code that works on whole documents (templates).
  const void* Node() const { return node; }

 private:
  struct Document;
  SourceValue(std::shared_ptr<const Document> document, const void* node, std::string path);
  SourceValue Child(const void* child, std::string childPath) const;

  std::shared_ptr<const Document> document;
  const void* node = nullptr;
  std::string path;
};

}  // namespace nimbrel
