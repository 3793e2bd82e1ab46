/*
 * Each call asks for the current scene afresh and goes to its clock, so no time is cached here and
 * a change of scene shows at the next call.
 */
#include "platform/scene/game_time.h"

#include "platform/scene/scene.h"

namespace nimbrel::GameTime {

float Now() {
  return Scene::Current().GetClock().Time();
}
float Delta() {
  return Scene::Current().GetClock().DeltaTime();
}
float Unscaled() {
  return Scene::Current().GetClock().UnscaledTime();
}
float UnscaledDelta() {
  return Scene::Current().GetClock().UnscaledDeltaTime();
}
int64_t FrameCount() {
  return Scene::Current().GetClock().FrameCount();
}
float Scale() {
  return Scene::Current().GetClock().TimeScale();
}
void SetScale(float scale) {
  Scene::Current().GetClock().SetTimeScale(scale);
}

}  // namespace nimbrel::GameTime
