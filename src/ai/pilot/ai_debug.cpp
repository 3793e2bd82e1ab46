/*
 * Draws the window from one static record that links the window's scene object to the ship view
 * being watched. Each drawing checks that the view and its pilot still exist, copies the pilot's
 * waypoints, places the window and lets its contents callback fill in the labels. The two buttons
 * act on the same pilot: one marks the copied path in the scene, the other logs the state and the
 * waypoints.
 */
#include "ai/pilot/ai_debug.h"

#include <string>

#include "ai/pilot/ai_player_view.h"
#include "ai/pilot/follow_target.h"
#include "battle/player.h"
#include "foundation/config/game_config.h"
#include "foundation/debug/app_debug.h"
#include "platform/core/engine_log.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/canvases.h"
#include "platform/ui/gui/gui.h"

namespace nimbrel {

namespace {

constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;
constexpr float kWindowWidth = 700, kWindowHeight = 400;
constexpr float kTitleFontSize = 40, kLabelFontSize = 25;
constexpr float kLeft = 20, kTop = 40, kColumn = 200, kRow = 50, kGap = 10;
constexpr int kWindowId = 0;

// Both are weak links that are tested through Get, so the window or the ship may disappear first
// without the other having to be told.
struct Watched {
  Ref<SceneObject> object;
  Ref<AIPlayerView> playerView;
};

Watched& Current() {
  static Watched watched;
  return watched;
}

}  // namespace

void AIDebug::AIDebuging(AIPlayerView& view) {
  Watched& watched = Current();
  watched.playerView = &view;
  SceneObject& object = view.GetScene().CreateObject("AIDebuging");
  watched.object = &object;
  object.AddComponent<AIDebug>();
}

void AIDebug::DestoryAIDebuging() {
  Watched& watched = Current();
  // With no window open, Get gives null and the call only resets an empty reference.
  if (SceneObject* object = watched.object.Get()) object->GetScene().DestroyNow(*object);
  watched.object.Reset();
}

Ref<SceneObject> AIDebug::DebugObject() {
  return Current().object;
}

void AIDebug::OnEnable() {
  // Enabling the component again keeps the configuration and the screen ratios taken the first
  // time.
  if (configured) return;
  configured = true;
  config = ConfigProvider::GetGameConfig()->PerfCollector;
  if (!config) config = std::make_shared<PerfCollectorClass>();
  TakeScreenRatios();
}

// A 1280 x 720 screen gives 0.667 for both ratios, so the 700 x 400 window becomes about 467 x
// 267.
void AIDebug::TakeScreenRatios() {
  const glm::ivec2 screen = Canvases::ScreenSize();
  screenWidthRatio = static_cast<float>(screen.x) / kReferenceWidth;
  screenHeightRatio = static_cast<float>(screen.y) / kReferenceHeight;
}

// Null when the view is gone or has no pilot yet; OnGui tests this before drawing, and the text
// helpers rely on that test.
Memory* AIDebug::WatchedMemory() const {
  AIPlayerView* view = Current().playerView.Get();
  return view && view->AIControl() ? &view->AIControl()->memory() : nullptr;
}

void AIDebug::ReadPath() {
  AIPlayerView* view = Current().playerView.Get();
  Memory* memory = WatchedMemory();
  // Without a target point the last path copied stays, so it can still be shown after the pilot
  // has dropped its goal.
  if (!memory || !memory->GetTargetPoint()) return;
  if (const auto* follow = view->AIControl()->GetModule<FollowTarget>()) path = follow->Waypoints();
}

std::string AIDebug::TargetType() const {
  const Memory& memory = *WatchedMemory();
  const Memory::ObjectType type = memory.GetType(memory.GetTarget().Get());
  return type == Memory::ObjectType::OTHER ? "Point" : ToString(type);
}

std::string AIDebug::TargetPoint() const {
  const auto point = WatchedMemory()->GetTargetPoint();
  // A pilot without a point shows as the zero vector, which looks the same as a real point at the
  // origin.
  return VectorText(point.value_or(Vector3(0)));
}

void AIDebug::OnGui() {
  if (!config || !config->GuiEnabled) return;
  AIPlayerView* view = Current().playerView.Get();
  if (!view || !WatchedMemory()) return;
  // Opened before anything was drawn, the window learns the screen's size at its first drawing.
  if (screenHeightRatio <= 0) TakeScreenRatios();
  ReadPath();
  GuiStyle style = Gui::Skin().window;
  style.fontSize = static_cast<int>(kTitleFontSize * screenHeightRatio);
  style.textColor = {1, 1, 1, 1};
  style.alignment = TextAnchor::UpperCenter;
  const float screenHeight = static_cast<float>(Canvases::ScreenSize().y);
  // At 1920 x 1080 the top edge is 1080 - 400 = 680, which puts the window in the lower left
  // corner. The rectangle is rebuilt at every drawing, so a position returned by Gui::Window does
  // not last. The screen height is read afresh while the ratios are kept, so after a resize the
  // window stays at the bottom edge at its old size.
  debugWindowRect = {0, screenHeight - kWindowHeight * screenHeightRatio, kWindowWidth * screenWidthRatio,
                     kWindowHeight * screenHeightRatio};
  const std::string title = view->player ? view->player->Name() : "";
  debugWindowRect = Gui::Window(
      kWindowId, debugWindowRect, [this](int) { WindowContents(); }, title, style);
}

void AIDebug::WindowContents() {
  const float w = screenWidthRatio, h = screenHeightRatio;
  GuiStyle label = Gui::Skin().box;
  label.fontSize = static_cast<int>(kLabelFontSize * h);
  label.textColor = {1, 1, 1, 1};
  label.alignment = TextAnchor::MiddleCenter;
  // At 1920 x 1080 the columns start at 20, 230 and 440, and the rows, one and a half heights
  // apart, at 40, 115, 190 and 265. The buttons sit at 400 - 50 - 20 = 330, with the left margin
  // reused as the bottom one.
  const float x0 = kLeft * w, y0 = kTop * h, c = kColumn * w, r = kRow * h, g = kGap * w;
  const Memory& memory = *WatchedMemory();
  Gui::Label({x0, y0, c, r}, "Target: ", label);
  Gui::Label({x0 + c + g, y0, c, r}, TargetType(), label);
  Gui::Label({x0 + 2 * c + 2 * g, y0, c, r}, TargetPoint(), label);
  Gui::Label({x0, y0 + 1.5f * r, c / 2, r}, "State: ", label);
  Gui::Label({x0 + c / 2 + g, y0 + 1.5f * r, 3 * c, r}, memory.GetState().ToString(), label);
  Gui::Label({x0, y0 + 3 * r, c, r}, "ExploredCount: ", label);
  Gui::Label({x0 + c + g, y0 + 3 * r, 2 * c, r}, std::to_string(memory.GetExploredCount()), label);
  Gui::Label({x0, y0 + 4.5f * r, c + g, r}, "CurrentWaypoint: ", label);
  Gui::Label({x0 + c + 2 * g, y0 + 4.5f * r, 2 * c, r}, VectorText(memory.CurrentWayPoint), label);
  const float buttons = debugWindowRect.height - r - x0;
  if (Gui::Button({6 * x0, buttons, c, r}, "Show Path")) ShowPath();
  if (Gui::Button({g + c + 6 * x0, buttons, c, r}, "Add Logs")) AddLogs();
}

void AIDebug::ShowPath() const {
  if (!path) return;
  EngineLog::Info("targetPoint: " + TargetPoint());
  AppDebug::CreateSpheres(*path);
  AppDebug::CreateRays(*path);
}

void AIDebug::AddLogs() {
  AIPlayerView& view = *Current().playerView;
  const Memory& memory = *WatchedMemory();
  Log.SetContext(view.player ? view.player->Name() : "");
  Log.d("Target Type: ", TargetType(), ", Target Location: ", TargetPoint(),
        ", State: ", ToString(memory.GetState().type), ", Explored Points Count: ", memory.GetExploredCount(),
        ", Current Waypoint: ", VectorText(memory.CurrentWayPoint));
  ReadPath();
  if (!path || path->empty()) return;
  Log.d("Waypoints list:");
  const auto* follow = view.AIControl()->GetModule<FollowTarget>();
  // The copied path may be left over from an earlier goal, so the pilot's live list is tested as
  // well, and it is the live list that gets logged.
  if (!follow || !follow->Waypoints()) return;
  const auto& waypoints = *follow->Waypoints();
  for (size_t i = 0; i < waypoints.size(); ++i) Log.d("waypoint[ ", i, " ]: ", VectorText(waypoints[i]));
}

}  // namespace nimbrel
