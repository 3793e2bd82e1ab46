#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "foundation/config/presentation_config.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

class PlayerControlBoard;

/// Slides the battle's two score panels, mirror images of each other, out sideways a few seconds
/// after they came in, so that they do not cover the battle; the score button brings them back for
/// another while. A slide-out that falls while the help overlay is open is held back and recorded on
/// the board, and the overlay asks again when it closes. Its waits and slides run on the host, and
/// they touch neither panels nor board once those are gone. Main thread only.
class BattleScoreAnimator {
 public:
  BattleScoreAnimator(Ref<SceneObject> rightScore, Ref<SceneObject> leftScore,
                      Ref<PlayerControlBoard> controlBoard);
  ~BattleScoreAnimator();

  void Show();
  void Hide();
  void Disable();
  void Enable();
  bool isShown() const { return shown; }

 private:
  bool shown = true;
  Ref<SceneObject> rightScore;
  Ref<SceneObject> leftScore;
  glm::vec2 startPos{0};
  glm::vec2 endPos{0};
  std::shared_ptr<AutoHideScoreClass> config;
  bool enabled = true;
  Ref<PlayerControlBoard> playerControlBoard;
  /// Gone with the animator, so that a wait or slide that ends later does nothing.
  std::shared_ptr<BattleScoreAnimator*> self;
};

}  // namespace nimbrel
