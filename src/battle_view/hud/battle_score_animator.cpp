/*
 * Moves the two score panels between a start and an end position by handing waits and slides to
 * the host's task runner. The constructor and each finished slide-in lead to Hide, which waits and
 * then slides both panels out, and Show reverses this. The callbacks hold a weak token instead of
 * `this`, since they may run after the animator has gone.
 */
#include "battle_view/hud/battle_score_animator.h"

#include "battle_view/hud/player_control_board.h"
#include "battle_view/hud/tutorial_panel.h"
#include "client/host/instance.h"
#include "foundation/config/game_config.h"
#include "ui/ui_utils.h"

namespace nimbrel {
namespace {

// Locking fails once `self` has died with the animator. The returned pointer is not kept alive by
// the lock, so it holds only within the current main-thread call.
BattleScoreAnimator* Alive(const std::weak_ptr<BattleScoreAnimator*>& token) {
  const auto held = token.lock();
  return held ? *held : nullptr;
}

}  // namespace

BattleScoreAnimator::BattleScoreAnimator(Ref<SceneObject> right, Ref<SceneObject> left,
                                         Ref<PlayerControlBoard> controlBoard)
    : rightScore(std::move(right)),
      leftScore(std::move(left)),
      config(ConfigProvider::GetGameConfig()->AutoHideScore),
      playerControlBoard(std::move(controlBoard)),
      self(std::make_shared<BattleScoreAnimator*>(this)) {
  if (rightScore) startPos = {rightScore->LocalPosition().x, rightScore->LocalPosition().y};
  // Only the right panel is measured and the left one uses the negated x. With a start x of 300
  // and a width of 200, the right panel ends at 500 and the left at -500.
  endPos = {startPos.x + config->gameobjectWidth, startPos.y};
  Hide();
}

BattleScoreAnimator::~BattleScoreAnimator() = default;

void BattleScoreAnimator::Hide() {
  Component* host = Instance::GetInstance();
  if (!host || !enabled) return;
  const std::weak_ptr<BattleScoreAnimator*> token = self;
  host->StartTask(UIUtils::Wait(config->AutoHideWaitTime, [token] {
    BattleScoreAnimator* animator = Alive(token);
    if (!animator) return;
    PlayerControlBoard* board = animator->playerControlBoard.Get();
    const bool helpOpen = board && board->Tutorial && board->Tutorial->isShown;
    if (helpOpen && !board->ShouldHideScore) {
      board->ShouldHideScore = true;
      return;
    }
    Component* slideHost = Instance::GetInstance();
    if (!slideHost) return;
    // `shown` turns false only when a slide has ended, so isShown still answers true during the
    // wait and the slide-out.
    auto slid = [token] {
      if (BattleScoreAnimator* still = Alive(token)) still->shown = false;
    };
    const glm::vec2 end = animator->endPos;
    const float slide = animator->config->AutoHideSlideTime;
    slideHost->StartTask(
        UIUtils::MoveToPosition(animator->rightScore, Vector3(end.x, end.y, 0), slide, slid));
    slideHost->StartTask(
        UIUtils::MoveToPosition(animator->leftScore, Vector3(-end.x, end.y, 0), slide, slid));
  }));
}

void BattleScoreAnimator::Show() {
  Component* host = Instance::GetInstance();
  if (!host || !enabled) return;
  shown = true;
  const std::weak_ptr<BattleScoreAnimator*> token = self;
  const float slide = config->AutoHideSlideTime;
  // Only the right panel's slide carries the callback, so one Show starts one new wait.
  host->StartTask(UIUtils::MoveToPosition(rightScore, Vector3(startPos.x, startPos.y, 0), slide, [token] {
    if (BattleScoreAnimator* animator = Alive(token)) animator->Hide();
  }));
  host->StartTask(UIUtils::MoveToPosition(leftScore, Vector3(-startPos.x, startPos.y, 0), slide, nullptr));
}

void BattleScoreAnimator::Disable() {
  enabled = false;
  if (rightScore) rightScore->SetActive(false);
  if (leftScore) leftScore->SetActive(false);
}

void BattleScoreAnimator::Enable() {
  enabled = true;
  if (rightScore) rightScore->SetActive(true);
  if (leftScore) leftScore->SetActive(true);
}

}  // namespace nimbrel
