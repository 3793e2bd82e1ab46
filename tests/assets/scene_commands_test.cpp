// What the scene commands decide by themselves: the hangar of the hour and the fly-in's start points.

#include <gtest/gtest.h>

#include "assets/commands/scene_handler.h"

namespace nimbrel {
namespace {

// Seconds since midnight, the form ChooseScene takes: 6:00:01 gives 6 * 3600 + 1 = 21601.
constexpr int Time(int hours, int minutes, int seconds) {
  return hours * 3600 + minutes * 60 + seconds;
}

TEST(SceneCommands, TheHangarIsTheDaySceneStrictlyBetweenItsHours) {
  // The hours come from the record's defaults. Both ends are excluded: 21600 and 64800 still give
  // the red hangar, 21601 and 64799 the other. Names other than exactly "Hangar" pass through
  // unchanged.
  const HangarSkyBoxClass sky;
  const struct {
    const char* scene;
    int at;
    const char* loaded;
  } cases[] = {
      {"Hangar", Time(5, 59, 0), "HangarRed"},       {"Hangar", Time(6, 0, 0), "HangarRed"},
      {"Hangar", Time(6, 0, 1), "HangarEarth"},      {"Hangar", Time(17, 59, 59), "HangarEarth"},
      {"Hangar", Time(18, 0, 0), "HangarRed"},       {"Hangar", Time(23, 0, 0), "HangarRed"},
      {"HangarEarth", Time(2, 0, 0), "HangarEarth"}, {"hangar", Time(12, 0, 0), "hangar"},
      {"Battle", Time(12, 0, 0), "Battle"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SceneHandler::ChooseScene(c.scene, sky, c.at), c.loaded) << c.scene << " at " << c.at;
}

// The second value starts at 110; an odd index adds 180, and the second pair of each four takes 30
// off, so index 3 gives 110 + 180 - 30 = 260. From index 4 on, the third value is -15 instead of
// 30.
TEST(SceneCommands, TheFlyInStartsFromEightPointsAroundTheTwoOfItsRecord) {
  const HangarEnteranceCameraClass flight;
  const struct {
    int index;
    Spherical point;
  } cases[] = {
      {0, {8, 110, 30}},  {1, {8, 290, 30}},  {2, {8, 80, 30}},  {3, {8, 260, 30}},
      {4, {8, 110, -15}}, {5, {8, 290, -15}}, {6, {8, 80, -15}}, {7, {8, 260, -15}},
  };
  for (const auto& c : cases) EXPECT_EQ(SceneHandler::StartPoint(flight, c.index), c.point) << c.index;
}

}  // namespace
}  // namespace nimbrel
