/*
 * Builds the score rows for a finished battle. Enabling the screen passes the session's battle to
 * ListBattle, which calls AddPlayer for the users that have a ship view. The row templates can
 * arrive in a different order from the requests, so AddPlayer numbers each request and
 * ArrivedInOrder turns that number into a position in the team's container.
 */
#include "battle_view/scores/interface007_high_scores.h"

#include <algorithm>

#include "assets/asset_loader.h"
#include "battle_view/hud/hud_hooks.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/text/arabic_shaper.h"

namespace nimbrel {
namespace {
constexpr const char* kLeftRow = "Interface007HighScoresPlayerEntryLeft.prefab";
constexpr const char* kRightRow = "Interface007HighScoresPlayerEntryRight.prefab";
}  // namespace

// The name must already be shaped for display, as AddPlayer does; the avatar is set there too.
// Fields that are not bound are skipped.
void Interface007HighScoresPlayerEntry::UpdatePlayerData(const std::string& name, int rank, int TrophiesCount,
                                                         int goldCount) {
  if (PlayerName) PlayerName->SetText(name);
  if (Rank) Rank->SetText(std::to_string(rank));
  if (GoldText) GoldText->SetText(std::to_string(goldCount));
  if (TrophiesText) TrophiesText->SetText(std::to_string(TrophiesCount));
}

void Interface007HighScores::OnEnable() {
  if (GameInstance* session = Instance::Get()) ListBattle(session->Battle());
}

void Interface007HighScores::ListBattle(const std::shared_ptr<BattleConfig>& battle) {
  // The weak reference does not keep the battle alive. Once that battle is gone, lock gives null,
  // which cannot equal the non-null battle tested here.
  if (!battle || listedBattle.lock() == battle) return;
  listedBattle = battle;
  const HudHooks& hooks = HudHooks::Get();
  for (const auto& user : battle->battleUsers) {
    if (!user) continue;
    // A user whose ship the battle never showed has no row.
    const Ref<View>* view = Registry::IdPlayerViews().Find(user->_id);
    if (!view || !*view) continue;
    const std::shared_ptr<Texture> avatar = hooks.avatar ? hooks.avatar(**view) : nullptr;
    AddPlayer(user->Username, user->teamId, avatar, user->Rank, user->TrophyCount, user->GoldCount);
  }
}

// The row must already be a child of the container, as ChildCount has to include it. If requests 4
// and 6 have arrived and 5 follows, its index is 1; with two older children the count is 5, less 3
// of ours, and the row goes to position 3.
size_t Interface007HighScores::ArrivedInOrder(int teamID, uint64_t number) {
  if (arrived.size() <= static_cast<size_t>(teamID)) arrived.resize(static_cast<size_t>(teamID) + 1);
  std::vector<uint64_t>& list = arrived[teamID];
  const auto at = std::upper_bound(list.begin(), list.end(), number);
  const size_t index = static_cast<size_t>(at - list.begin());
  // The insertion invalidates the iterator, which is why the index was taken from it first.
  list.insert(at, number);
  // Rows the container held before the first of ours keep their places.
  const size_t others = TeamsListsTransform[teamID]->ChildCount() - list.size();
  return others + index;
}

void Interface007HighScores::AddPlayer(const std::string& name, int teamID,
                                       const std::shared_ptr<Texture>& avatar, int rank, int trophiesCount,
                                       int goldCount) {
  const std::string shaped = ArabicShaper::Shape(name);
  const TeamClass& teams = *ConfigProvider::GetGameConfig()->Team;
  const char* row = teamID == teams.Team1ID ? kLeftRow : teamID == teams.Team2ID ? kRightRow : nullptr;
  if (!row) return;
  const Ref<Interface007HighScores> self(this);
  // Numbered at request time, not on arrival. Both teams draw from one counter, so a team's
  // numbers can have gaps; just their order counts.
  const uint64_t number = requested++;
  AssetLoader::Create<Template>(kBundle, row, [=](const Ref<SceneObject>& entry) {
    if (!entry) return;
    if (!self || teamID < 0 || static_cast<size_t>(teamID) >= self->TeamsListsTransform.size() ||
        !self->TeamsListsTransform[teamID]) {
      entry->GetScene().Destroy(*entry);
      return;
    }
    if (auto* fields = entry->GetComponentInChildren<Interface007HighScoresPlayerEntry>(true)) {
      if (fields->Avatar) fields->Avatar->texture = avatar;
      fields->UpdatePlayerData(shaped, rank, trophiesCount, goldCount);
    }
    entry->SetParent(self->TeamsListsTransform[teamID].Get(), false);
    entry->SetLocalScale(glm::vec3(1));
    entry->SetSiblingIndex(self->ArrivedInOrder(teamID, number));
  });
}

}  // namespace nimbrel
