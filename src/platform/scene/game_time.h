#pragma once

#include <cstdint>

namespace nimbrel {

/// The current scene's clock, for code that reads the time of the frame without holding the scene.
/// Each throws MissingObjectError when there is no scene.
namespace GameTime {

/// Scaled game seconds since start, as of this frame.
float Now();
float Delta();
/// Real seconds since start, as of this frame.
float Unscaled();
float UnscaledDelta();
int64_t FrameCount();
float Scale();
void SetScale(float scale);

}  // namespace GameTime
}  // namespace nimbrel
