/*
 * Scores a reported hit on this client while the request passes through. The shooter and the
 * target are looked up by id in the shared registry, their points are changed in place, and the
 * session is then told that its battle has changed. Control records take a separate path to the
 * replay controller, and only once the session has an id.
 */
#include "battle/run/battles_local_handler.h"

#include <memory>

#include "battle_view/input/replay_input_controller.h"
#include "client/routing/routed_messages.h"
#include "client/session/game_instance.h"
#include "foundation/scene/registry.h"

namespace nimbrel {
namespace {

// Falls back to a default-constructed type when there is no battle or no type, so the result is
// never null.
std::shared_ptr<BattleType> CurrentBattleType(GameInstance& session) {
  const auto& battle = session.Battle();
  return battle && battle->BattleType ? battle->BattleType : std::make_shared<BattleType>();
}

}  // namespace

void BattlesLocalHandler::Handle(MessageLocalRequest& req) {
  if (const auto* shot = dynamic_cast<const ReqBattlePlayerShot*>(req.Message.get()))
    HandleReqBattlePlayerShot(req.GameInstance, *shot);
  // A replayed ship's recorded course reaches its replay controller.
  if (const auto* control = dynamic_cast<const ReqBattlePlayerControl*>(req.Message.get());
      control && !req.GameInstance.SessionId().empty())
    ReplayInputController::Feed(*control);
}

void BattlesLocalHandler::HandleReqBattlePlayerShot(GameInstance& session,
                                                    const ReqBattlePlayerShot& message) {
  const auto type = CurrentBattleType(session);
  const int32_t points = type->HitEnemeyPoints;
  if (auto* shooter = Registry::IdBattleUsers().Find(message.userId); shooter && *shooter)
    (*shooter)->BattlePoints += points;
  if (auto* target = Registry::IdBattleUsers().Find(message.targetId); target && *target) {
    // With 2 points and a hit worth 3, `left` is -1: kept if negative points are allowed, else
    // stored as 0.
    const int32_t left = (*target)->BattlePoints - points;
    (*target)->BattlePoints = left >= 0 || type->CanHaveNegativePoints ? left : 0;
  }
  session.OnBattleChanged();
}

}  // namespace nimbrel
