/*
 * Joins the ship view's frame callback to the pilot, which exists only once the Init that takes a
 * configuration has run.
 */
#include "ai/pilot/ai_player_view.h"

#include "battle/player.h"
#include "platform/scene/game_time.h"

namespace nimbrel {

void AIPlayerView::Init(std::shared_ptr<nimbrel::Model> model, std::shared_ptr<AIConfigClass> aiConfig) {
  PlayerView::Init(std::move(model));
  // The base Init comes first because building the pilot reads the model through this view.
  aiControl = nimbrel::AIControl::Create(Object(), std::move(aiConfig), 0);
  Log.SetContext(player->Name());
}

void AIPlayerView::OnUpdate() {
  if (!isStationary) UpdateTime(GameTime::Now());
}

void AIPlayerView::UpdateTime(float time) {
  if (!player || player->Destroyed()) return;
  PlayerView::UpdateTime(time);
  if (aiControl) aiControl->UpdateTime(time);
}

}  // namespace nimbrel
