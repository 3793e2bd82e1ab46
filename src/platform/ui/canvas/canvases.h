#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/frame.h"

namespace nimbrel {

class Scene;

/// The interface of a scene as the frame draws it.
namespace Canvases {

/// The screen the canvases cover, in pixels; Collect and the event system keep it up to date.
glm::ivec2 ScreenSize();
void SetScreenSize(glm::ivec2 size);

/// Every quad of the scene's canvases for this frame, root canvases by sorting order and each in the
/// order of its tree, followed by what the immediate-mode interface drew in OnGui. Call it once a
/// frame, after Scene::Frame, and hand the result to the renderer's frame.
std::vector<UiQuad> Collect(Scene& scene, glm::ivec2 screenSize);

}  // namespace Canvases
}  // namespace nimbrel
