/*
 * Draws the board from flags, tasks and asset callbacks. Hits and battle changes only set
 * healthChanged or battleConfigUpdated, and OnUpdate does the drawing, so several changes within a
 * frame cost one redraw. OnCreate has to run first, because OnEnable and OnUpdate use the config
 * it loads without a test. Callbacks of asset loads hold a Ref to the board and test it, since a
 * load may end after the board has gone.
 */
#include "battle_view/hud/player_control_board.h"

#include <algorithm>
#include <cstdio>

#include "assets/asset_loader.h"
#include "battle/player.h"
#include "battle_view/hud/battle_score_animator.h"
#include "battle_view/hud/hud_hooks.h"
#include "battle_view/hud/registered_ships.h"
#include "battle_view/input/input_controller.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/asset_config.h"
#include "foundation/scene/registry.h"
#include "platform/render/texture.h"
#include "platform/scene/game_time.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/html_color.h"
#include "ui/i18n/i18n_text_mesh.h"

namespace nimbrel {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
constexpr const char* kLeftRow = "LeftPlayerControlBoardPlayerHealthEntry.prefab";
constexpr const char* kRightRow = "RightPlayerControlBoardPlayerHealthEntry.prefab";

// Text that does not parse gives a fully transparent black instead of an error.
Color Parse(const std::string& text) {
  return ParseHtmlColor(text).value_or(Color{0, 0, 0, 0});
}

// The width is a minimum: 7 gives "07", but 120 gives "120", so callers reduce the value below 60
// first. The buffer has room for the longest int with its sign.
std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// Serves both to show and to hide, depending on the position passed in; an empty ref is ignored.
void Park(const Ref<RectTransform>& rect, glm::vec2 position) {
  if (rect) rect->SetAnchoredPosition(position);
}

RectTransform* RectOf(const Ref<I18nTextMesh>& text) {
  return text ? text->Object().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void PlayerControlBoardPlayerHealthEntry::UpdatePlayer(const std::string& name, float health, int score) {
  if (PlayerName) PlayerName->SetText(name);
  if (PlayerHealth) PlayerHealth->SetValue(health);
  if (Score) Score->SetText(std::to_string(score));
}

// For 3725 seconds the minutes are 62 % 60 = 2 and the seconds 5, which gives "02:05".
std::string PlayerControlBoard::ClockText(int seconds) {
  const int minutes = (seconds / kSecondsPerMinute) % kMinutesPerHour;
  return TwoDigits(minutes) + ":" + TwoDigits(seconds % kSecondsPerMinute);
}

// With a low channel of 1, a high channel of 0 and a fraction of 0.25, the result is 0 + (1 -
// 0.25) = 0.75. The clamp matters for other low values: 0.5 and 1 at fraction 1 give 1.5, which is
// cut to 1. Alpha is fixed at 1, whatever the configured colours say.
Color PlayerControlBoard::ChangeHealthColor(const std::string& minColor, const std::string& maxColor,
                                            float prcentange) {
  const Color low = Parse(minColor);
  const Color high = Parse(maxColor);
  // Not a straight blend: it equals one only where every channel of the low colour is 0 or 1, as in
  // the colours the game ships with.
  auto channel = [prcentange](float m, float M) {
    const float value = M * prcentange + (m == 0 ? 0.0f : 1.0f - m * prcentange);
    return std::clamp(value, 0.0f, 1.0f);
  };
  return {channel(low.r, high.r), channel(low.g, high.g), channel(low.b, high.b), 1.0f};
}

void PlayerControlBoard::OnCreate() {
  config = ConfigProvider::GetGameConfig();
  healthColorConfig = config->ChangePlayerHealthColorConfig;
  // Kept as a field because the respawn countdown sets the bar back to this colour.
  MaxPlayerHealthColor = Parse(healthColorConfig->MaxColor);
  if (mainPlayerHealth) mainPlayerHealth->color = MaxPlayerHealthColor;
  const HitMaskClass& hitMask = *config->HitMask;
  try {
    LoadHitEffect(hitMask);
  } catch (const std::exception& problem) {
    // Without its masks the overlay only stays clear; the rest of the HUD works on.
    Log.w("The hit overlay cannot be had: ", problem.what());
  }
}

void PlayerControlBoard::LoadHitEffect(const HitMaskClass& hitMask) {
  const Ref<PlayerControlBoard> self(this);
  switch (hitMask.EffectType) {
    case HitType::Electric:
      AssetLoader::Load<Texture>(kHitEffectsBundle, "fgElectricMask.png",
                                 [self](const std::shared_ptr<Texture>& front) {
                                   if (self && front) self->setHitEffect(front, nullptr);
                                 });
      effectColor = Parse(hitMask.ElectricColor);
      break;
    case HitType::Blood:
      AssetLoader::Load<Texture>(kHitEffectsBundle, "fgBloodMask.png",
                                 [self](const std::shared_ptr<Texture>& front) {
                                   if (!self || !front) return;
                                   // The back mask is requested only once the front one is there,
                                   // so both are put on the overlay in a single call. If the back
                                   // mask comes as null, the front one is still used alone.
                                   AssetLoader::Load<Texture>(kHitEffectsBundle, "bgBloodMask.png",
                                                              [self, front](std::shared_ptr<Texture> back) {
                                                                if (self)
                                                                  self->setHitEffect(front, std::move(back));
                                                              });
                                 });
      effectColor = Parse(hitMask.BloodColor);
      break;
    // Any other effect type loads no texture, and PaintMasks then leaves the overlay untouched.
    default:
      return;
  }
  // The alpha of the configured colour is dropped: the strength of the overlay comes from
  // maskAlpha alone.
  effectColor.a = maskAlpha;
}

void PlayerControlBoard::setHitEffect(std::shared_ptr<Texture> fgSprite, std::shared_ptr<Texture> bgSprite) {
  if (fgMask) fgMask->texture = std::move(fgSprite);
  if (bgMask) bgMask->texture = std::move(bgSprite);
  // The alpha is taken afresh here, since hits and fading may have changed maskAlpha while the
  // textures were loading.
  effectColor.a = maskAlpha;
  if (fgMask) fgMask->color = effectColor;
  if (bgMask) bgMask->color = effectColor;
}

void PlayerControlBoard::OnEnable() {
  // The setup runs once per board. A second pass would create another set of rows and another
  // BattleChanged listener.
  if (firstEnabled) return;
  firstEnabled = true;
  CreateTeamsEntries();
  FindTexts();
  if (GameInstance* session = Instance::Get()) {
    // The listener only stores the battle and sets the flag. It captures `this` unprotected, so it
    // relies on OnDestroyed removing it by the owner given here.
    session->BattleChanged.Add(
        [this, session] {
          battleConfig = session->Battle();
          battleConfigUpdated = true;
        },
        this);
  }
  if (config->AutoHideScore->EnableAutoHideScore) {
    // Stays null when auto-hiding is switched off, so users of scoreAnim have to test it.
    scoreAnim = std::make_shared<BattleScoreAnimator>(rightScore, leftScore, Ref<PlayerControlBoard>(this));
  }
  if (touchFireControl) {
    touchFireControl->SetActive(InputController::MethodInUse() == InputMethodEnum::UITouchFire);
  }
}

void PlayerControlBoard::CreateTeamsEntries() {
  const TeamClass& team = *config->Team;
  // The outer index is the team ID itself, so both configured IDs must lie between 0 and TeamCount
  // - 1 for their rows to be filled. Negative counts are treated as zero. The grid has to be sized
  // before the first CreateEntry, whose callback stores into it.
  teamsEntries.assign(static_cast<size_t>(std::max(team.TeamCount, 0)),
                      std::vector<Ref<PlayerControlBoardPlayerHealthEntry>>(
                          static_cast<size_t>(std::max(team.PlayersPerTeam, 0))));
  for (int index = 0; index < team.PlayersPerTeam; ++index) {
    CreateEntry(team.Team1ID, index);
    CreateEntry(team.Team2ID, index);
  }
}

// Requests one row; the slot stays empty until the callback runs, and UpdatePlayersInUI passes
// over empty slots.
void PlayerControlBoard::CreateEntry(int teamId, int index) {
  const bool left = teamId == config->Team->Team1ID;
  const Ref<PlayerControlBoard> self(this);
  AssetLoader::Create<Template>(kBundle, left ? kLeftRow : kRightRow,
                                [self, teamId, index, left](const Ref<SceneObject>& row) {
                                  if (!row) return;
                                  if (!self) {
                                    // With the board gone nobody would own the new row, so it is
                                    // removed from the scene.
                                    row->GetScene().Destroy(*row);
                                    return;
                                  }
                                  row->SetParent(left ? self->team1.Get() : self->team2.Get(), false);
                                  // The left list is the right one mirrored.
                                  row->SetLocalScale(left ? glm::vec3(-1, 1, 1) : glm::vec3(1));
                                  auto& grid = self->teamsEntries;
                                  if (teamId < 0 || static_cast<size_t>(teamId) >= grid.size()) return;
                                  if (static_cast<size_t>(index) >= grid[teamId].size()) return;
                                  grid[teamId][index] = Ref<PlayerControlBoardPlayerHealthEntry>(
                                      row->GetComponentInChildren<PlayerControlBoardPlayerHealthEntry>(true));
                                  // Rows may arrive out of order; each list still reads from its first slot
                                  // down.
                                  size_t before = 0;
                                  // Counts the filled slots above this one. If slot 2 arrives
                                  // first it goes to position 0; slot 0 then also takes 0 and
                                  // pushes it down, and slot 1 finds one filled slot before it and
                                  // goes to 1, giving 0, 1, 2.
                                  for (int slot = 0; slot < index; ++slot)
                                    before += grid[teamId][slot] ? 1 : 0;
                                  row->SetSiblingIndex(before);
                                });
}

// Finds the texts by object name, so renaming them in the template leaves the refs empty and their
// show methods without effect. For the respawn text the parent's rectangle is kept too, because
// the countdown is shown and hidden by moving that background.
void PlayerControlBoard::FindTexts() {
  Object().ForEachInTree(
      [this](SceneObject& object) {
        auto* text = object.GetComponent<I18nTextMesh>();
        if (!text) return;
        const std::string& name = object.Name();
        if (name == "PopupPointsText") popupPointsText = Ref<I18nTextMesh>(text);
        if (name == "PopupText") popupText = Ref<I18nTextMesh>(text);
        if (name == "TutorialText") tutorialText = Ref<I18nTextMesh>(text);
        if (name == "RespawnText") {
          ReSpawnTimer = Ref<I18nTextMesh>(text);
          SceneObject* background = object.Parent();
          ReSpawnTimerBG =
              Ref<RectTransform>(background ? background->GetComponent<RectTransform>() : nullptr);
        }
      },
      true);
  // Everything found starts out hidden.
  Park(Ref<RectTransform>(RectOf(popupPointsText)), textHidePosition);
  Park(Ref<RectTransform>(RectOf(popupText)), textHidePosition);
  Park(Ref<RectTransform>(RectOf(tutorialText)), textHidePosition);
  Park(ReSpawnTimerBG, textHidePosition);
}

void PlayerControlBoard::OnUpdate() {
  // FadeRate is alpha per second: at 0.5, an alpha of 0.4 is gone after 0.8 seconds. Painting
  // follows the subtraction, so the last pass, at or just below zero, still reaches the masks
  // before this block stops running.
  if (maskAlpha > 0) {
    maskAlpha -= config->HitMask->FadeRate * GameTime::Delta();
    PaintMasks();
  }
  if (healthChanged) {
    // The bar belongs to the registry's local player, even while the camera follows another ship.
    if (const auto local = PlayerOf(Registry::LocalPlayer())) {
      const float p = local->Health() / static_cast<float>(local->Config()->MaxHealth);
      if (mainPlayerHealth) {
        mainPlayerHealth->SetFillAmount(p);
        if (healthColorConfig && healthColorConfig->EnableChangePlayerHealthColor) {
          mainPlayerHealth->color =
              ChangeHealthColor(healthColorConfig->MinColor, healthColorConfig->MaxColor, p);
        }
      }
    }
    // Cleared even when no local player was found, so the bar then waits for the next hit.
    healthChanged = false;
  }
  if (battleConfigUpdated) {
    UpdatePlayersInUI();
    battleConfigUpdated = false;
  }
}

// A mask without a texture is skipped, such as the back one under the electric effect, which has a
// front only.
void PlayerControlBoard::PaintMasks() {
  Color tint = effectColor;
  tint.a = maskAlpha;
  if (fgMask && fgMask->texture) fgMask->color = tint;
  if (bgMask && bgMask->texture) bgMask->color = tint;
}

void PlayerControlBoard::OnDestroyed() {
  OnEndBattle.Clear();
  if (GameInstance* session = Instance::Get()) {
    // The board and the HUD view are the only listeners; both go with the HUD.
    session->BattleChanged.RemoveOwner(this);
    if (const Ref<View> view = Registry::playerControlBoardView())
      session->BattleChanged.RemoveOwner(view.Get());
  }
}

// Only stores the battle; the lists are redrawn in the next OnUpdate.
void PlayerControlBoard::UpdatePlayers(std::shared_ptr<BattleConfig> Battle) {
  battleConfig = std::move(Battle);
  battleConfigUpdated = true;
}

void PlayerControlBoard::UpdatePlayersInUI() {
  if (!config || !config->PerfTest->LoadBattleControlBoard || !battleConfig) return;
  // Sorting works on a copy, so the order in the shared battle config stays as it is.
  std::vector<std::shared_ptr<BattleUser>> users = battleConfig->battleUsers;
  // A stable sort keeps users with equal points in their config order, so tied rows do not swap
  // places from one update to the next.
  std::stable_sort(users.begin(), users.end(),
                   [](const auto& a, const auto& b) { return a->BattlePoints > b->BattlePoints; });
  int firstTeamRow = 0;
  int otherRow = 0;
  for (const auto& user : users) {
    if (!user) continue;
    const bool first = user->teamId == config->Team->Team1ID;
    // The row number advances before the checks below. If the second of three users has no ship,
    // the other two go to rows 0 and 2, and row 1 keeps its earlier content.
    const int k = first ? firstTeamRow++ : otherRow++;
    // A user without a row or a ship is skipped, without shifting the others.
    if (user->teamId < 0 || static_cast<size_t>(user->teamId) >= teamsEntries.size()) continue;
    const auto& side = teamsEntries[user->teamId];
    if (static_cast<size_t>(k) >= side.size() || !side[k]) continue;
    const Ref<View>* view = Registry::IdPlayerViews().Find(user->_id);
    const auto player = view ? PlayerOf(*view) : nullptr;
    if (!player) continue;
    side[k]->UpdatePlayer(HudHooks::Get().ShipName(**view),
                          player->Health() / static_cast<float>(player->Config()->MaxHealth),
                          user->BattlePoints);
  }
}

void PlayerControlBoard::OnPlayerHit() {
  // The limit is tested before the addition, so alpha may pass it by up to one hit. With a limit
  // of 0.8 and 0.3 per hit it goes 0.3, 0.6, 0.9, and further hits add nothing until it has faded
  // below 0.8.
  if (config && maskAlpha < config->HitMask->AlphaLimit) maskAlpha += config->HitMask->HitValue;
  healthChanged = true;
}

void PlayerControlBoard::StartTimer(int battleTime) {
  RemainingTime = battleTime;
  // The host runs this task, so it can outlast the board. That is why the coroutine is static and
  // takes a Ref, which it tests again after each second.
  if (Component* host = Instance::GetInstance())
    host->StartTask(BattleStartCountDown(Ref<PlayerControlBoard>(this)));
}

Task PlayerControlBoard::BattleStartCountDown(Ref<PlayerControlBoard> board) {
  while (true) {
    if (!board || !board->Timer) co_return;
    // Reads the value and then counts down. A battle time of 3 shows 00:03, 00:02 and 00:01 for a
    // second each, then 00:00, and raises the end after three seconds. A time of zero or less ends
    // the battle on the first pass.
    const int s = board->RemainingTime--;
    if (s > 0) {
      board->Timer->SetText(ClockText(s));
      co_await Seconds(1.0f);
      continue;
    }
    board->Timer->SetText(ClockText(0));
    board->EndBattle();
    co_return;
  }
}

void PlayerControlBoard::EndBattle() {
  if (!OnEndBattle.Empty()) OnEndBattle.Raise();
}

// Restarting replaces the running countdown, whose Done is then never called. Without the
// countdown's background the method returns at once, and Done is not called either.
void PlayerControlBoard::StartRespawnTimer(int RespawnDelay, std::function<void()> Done) {
  if (!ReSpawnTimerBG) return;
  Park(Ref<RectTransform>(RectOf(popupPointsText)), textHidePosition);
  if (ReSpawnTimer) ReSpawnTimer->SetTextMesh(TwoDigits(RespawnDelay % kSecondsPerMinute));
  Park(ReSpawnTimerBG, textHidePosition);
  // RemainingSpawnTime is shared by all countdowns on this board, so the old task is stopped
  // before the new one begins to count it down.
  RemainingSpawnTime = RespawnDelay;
  StopTask(ReSpawnTimerTask);
  ReSpawnTimerTask = StartTask(BattleStartRespawnCountDown(std::move(Done)));
}

// A delay of 2 shows 02 and 01 for a second each, then hides the text, refills the bar and calls
// Done. The display leaves out whole minutes, so 75 reads 15, though the full 75 seconds are
// waited.
Task PlayerControlBoard::BattleStartRespawnCountDown(std::function<void()> Done) {
  while (true) {
    if (!ReSpawnTimer) co_return;
    const int s = RemainingSpawnTime--;
    if (s > 0) {
      ReSpawnTimer->SetTextMesh(TwoDigits(s % kSecondsPerMinute));
      Park(ReSpawnTimerBG, respwanTextShowPosition);
      co_await Seconds(1.0f);
      continue;
    }
    Park(ReSpawnTimerBG, textHidePosition);
    // The bar is refilled directly because only a hit sets healthChanged. This happens before
    // Done, so the callback already finds a full bar.
    if (mainPlayerHealth) {
      mainPlayerHealth->color = MaxPlayerHealthColor;
      mainPlayerHealth->SetFillAmount(1);
    }
    if (Done) Done();
    co_return;
  }
}

void PlayerControlBoard::ShowPointsText(int pointsCount, const std::string& message, const std::string& sgin,
                                        int showTime) {
  if (!popupPointsText) return;
  // A sign of "+", 50 points and the message "Hit" make the text "+50;Hit".
  popupPointsText->SetTextMesh(sgin + std::to_string(pointsCount) + ";" + message);
  Park(Ref<RectTransform>(RectOf(popupPointsText)), popupPointsTextShowPosition);
  // An earlier hide is left to run, as the points pop-up always has been.
  Invoke("HidePointsText", static_cast<float>(showTime), [this] { HidePointsText(); });
}

void PlayerControlBoard::HidePointsText() {
  Park(Ref<RectTransform>(RectOf(popupPointsText)), textHidePosition);
}

void PlayerControlBoard::ShowPopupText(const std::string& message, int showTime) {
  // A hide left over from an earlier text would cut this one short: a five-second text shown four
  // seconds after another would vanish after one.
  CancelInvoke("HidePopupText");
  if (!popupText) return;
  popupText->Object().SetSiblingIndex(
      popupText->Object().Parent() ? popupText->Object().Parent()->ChildCount() - 1 : 0);
  popupText->SetTextMesh(message);
  Park(Ref<RectTransform>(RectOf(popupText)), popupTextShowPosition);
  // With a showTime of zero or less the text stays until HidePopupText is called or another text
  // replaces it.
  if (showTime > 0) Invoke("HidePopupText", static_cast<float>(showTime), [this] { HidePopupText(); });
}

void PlayerControlBoard::HidePopupText() {
  Park(Ref<RectTransform>(RectOf(popupText)), textHidePosition);
}

void PlayerControlBoard::ShowTutorialText(const std::string& message, int showTime) {
  // Cancelled before anything else, so that an empty message, which hides the text at once, leaves
  // no pending hide behind for the next text.
  CancelInvoke("HideTutorialText");
  if (!tutorialText) return;
  tutorialText->Object().SetSiblingIndex(
      tutorialText->Object().Parent() ? tutorialText->Object().Parent()->ChildCount() - 1 : 0);
  tutorialText->SetTextMesh(message);
  // The text stands on a plate of its own, which would show empty: no words, nothing shown.
  if (message.empty()) return HideTutorialText();
  Park(Ref<RectTransform>(RectOf(tutorialText)), tutorialTextShowPosition);
  if (showTime > 0) Invoke("HideTutorialText", static_cast<float>(showTime), [this] { HideTutorialText(); });
}

void PlayerControlBoard::HideTutorialText() {
  Park(Ref<RectTransform>(RectOf(tutorialText)), textHidePosition);
}

}  // namespace nimbrel
