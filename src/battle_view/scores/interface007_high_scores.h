#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/battle_config.h"
#include "platform/scene/component.h"
#include "platform/scene/reflection.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {

class Texture;

/// One row of the end-of-battle scores: rank, name, trophies, gold and avatar.
class Interface007HighScoresPlayerEntry : public Component {
 public:
  Ref<UiText> Rank;
  Ref<UiText> PlayerName;
  Ref<UiText> GoldText;
  Ref<UiText> TrophiesText;
  Ref<RawImage> Avatar;

  void UpdatePlayerData(const std::string& name, int rank, int TrophiesCount, int goldCount);

  NIMBREL_COMPONENT(Interface007HighScoresPlayerEntry, Component, Rank, PlayerName, GoldText, TrophiesText,
                    Avatar)
};

/// The results screen after a battle: both teams' players, one row each in the order of the battle's
/// user list, with the rank the server gave, the trophies and the gold. The server creates and shows
/// it; it lists the session's current battle when it is shown, once for each battle, so showing it
/// again does not list everyone twice. A user without a ship in the battle is left out. Main thread
/// only.
class Interface007HighScores : public Component {
 public:
  static constexpr const char* kBundle = "Interface007HighScores.prefab";

  /// The row container of each team, by team id.
  std::vector<Ref<SceneObject>> TeamsListsTransform;

  /// Lists the battle's users that have a ship, unless this screen lists that battle already.
  void ListBattle(const std::shared_ptr<BattleConfig>& battle);
  void AddPlayer(const std::string& name, int teamID, const std::shared_ptr<Texture>& avatar, int rank,
                 int trophiesCount, int goldCount);

  NIMBREL_COMPONENT(Interface007HighScores, Component, TeamsListsTransform)

 protected:
  void OnEnable() override;

 private:
  /// Where a row that has just arrived belongs among its team's rows: in the order it was asked for.
  size_t ArrivedInOrder(int teamID, uint64_t number);

  /// The battle whose users the lists show, so that enabling the screen again adds no second set.
  std::weak_ptr<const void> listedBattle;
  /// Per team, the request numbers of the rows that have arrived, in list order.
  std::vector<std::vector<uint64_t>> arrived;
  uint64_t requested = 0;
};

}  // namespace nimbrel
