#include "ai/pilot/ai_player_view.h"

#include <stdexcept>
#include <string>

#include "battle/player.h"
#include "platform/core/rotation.h"
#include "platform/scene/game_time.h"

namespace nimbrel {

void AIPlayerView::Init(std::shared_ptr<nimbrel::Model> model) {
  View::Init(model);
  player = std::dynamic_pointer_cast<Player>(model);
  if (!player) throw std::invalid_argument("an AI ship view shows a ship's model");
  shotSpawnPoints.clear();
  for (int n = 1; n <= kMaxSpawnPoints; ++n) {
    SceneObject* point = Object().FindChild("Spawn" + std::to_string(n));
    if (!point) break;
    shotSpawnPoints.emplace_back(point);
  }
  Object().SetName(player->Name());
  lastUpdateTime = -1;
  // A ship back from the dead starts its flight afresh, without the time it lay dead.
  respawned = player->OnPlayerRespawned.Subscribe([this](Player&) { lastUpdateTime = -1; });
}

void AIPlayerView::Init(std::shared_ptr<nimbrel::Model> model, std::shared_ptr<AIConfigClass> aiConfig) {
  Init(std::move(model));
  aiControl = nimbrel::AIControl::Create(Object(), std::move(aiConfig), 0);
  Log.SetContext(player->Name());
}

void AIPlayerView::OnUpdate() {
  if (!isStationary) UpdateTime(GameTime::Now());
}

void AIPlayerView::UpdateTime(float time) {
  if (!player || player->Destroyed()) return;
  FlightStep(time);
  if (aiControl) aiControl->UpdateTime(time);
}

void AIPlayerView::FlightStep(float time) {
  if (lastUpdateTime < 0) lastUpdateTime = time;
  player->SpeedBoost().UpdateTime(time);
  const auto controller = player->PlayerController();
  const Vector3 direction = controller ? controller->GetDirection() : Vector3(0);
  const float dt = time - lastUpdateTime;
  // A pilot's turn rate is per frame, whatever the frame's length.
  const float rate = player->RotationSpeed();
  const Vector3 before = player->Rotation();
  const Vector3 rotation(before.x - direction.y * rate, before.y + direction.x * rate,
                         -(direction.x * player->Config()->Tilt));
  player->SyncRotation(rotation);
  SceneObject& ship = Object();
  const Vector3 position =
      player->Boundary().Clamp(ship.Position() + ship.Forward() * dt * player->SpeedBoost().Speed());
  player->SyncPosition(position);
  ship.SetPositionAndRotation(position, EulerToRotation(rotation));
  lastUpdateTime = time;
}

Vector3 AIPlayerView::GetNextShotSpawnPoint() {
  if (shotSpawnPoints.empty()) return Object().Position();
  if (lastShotSpawnPointIndex >= shotSpawnPoints.size()) lastShotSpawnPointIndex = 0;
  const Ref<SceneObject>& point = shotSpawnPoints[lastShotSpawnPointIndex++];
  return point ? point->Position() : Object().Position();
}

}  // namespace nimbrel
