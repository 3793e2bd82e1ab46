#pragma once

#include <glm/vec2.hpp>

namespace nimbrel {

/// The size of the picture the game draws, in pixels: what cameras measure their screen points
/// against. The engine sets it each frame from the window's picture size.
namespace Screen {

inline constexpr int kDefaultWidth = 1280;
inline constexpr int kDefaultHeight = 720;

glm::ivec2 Size();
int Width();
int Height();
/// Sizes below one pixel count as one.
void SetSize(glm::ivec2 size);

}  // namespace Screen
}  // namespace nimbrel
