/*
 * Drives the hangar screen: the collectors, their countdown, the battle button and the sliding
 * panels, along with the dialog of collected resources and the player's figures. Each part
 * subscribes to UserConfigChanged while enabled and redraws itself from the current user
 * configuration. Interface002Hangar also keeps two countdown tasks, one for mining and one for the
 * ship's preparation. A configuration change stops the running ones and starts them afresh from
 * the server's time, so their local counting is corrected whenever new data arrives.
 */
#include "hangar/interface002_hangar.h"

#include <algorithm>

#include "assets/asset_loader.h"
#include "client/host/client_hooks.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/scene/registry.h"
#include "hangar/hangar_text.h"
#include "hangar/local_notification_manager.h"
#include "platform/input/input.h"
#include "ui/ui_utils.h"

namespace nimbrel {
namespace {

constexpr float kOneSecond = 1;

/// Seconds left of a period that began at `from` and lasts `length`, at the server's `now`.
int64_t Remaining(int64_t from, int64_t length, int64_t now) {
  // A period of 600 begun at 1000 has 400 left at 1200. The result is 0 or negative once the
  // period is over, and callers treat both as finished.
  return from + length - now;
}

void SetTextOf(const Ref<UiText>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

// ---- Interface002Hangar ----

void Interface002Hangar::OnCreate() {
  gameConfig = ConfigProvider::GetGameConfig();
  userConfig = ConfigProvider::GetUserConfig();
  // Taken once, at creation. It sets the number of slots on the screen, while the states are read
  // from the current user configuration at each refresh.
  collectors = userConfig->Collectors;
  // The slots must be filled before the first refresh, which goes through them to enable or
  // disable the buttons.
  getCollectors();
  OnConfigChanged();
}

void Interface002Hangar::OnEnable() {
  if (GameInstance* session = Instance::Get()) {
    configChanged = session->UserConfigChanged.Subscribe([self = Ref<Interface002Hangar>(this)] {
      // The reference is tested because the screen may be gone by the time a change is reported.
      if (self) self->OnConfigChanged();
    });
  }
}

void Interface002Hangar::OnDisable() {
  if (Instance::Get()) configChanged = Subscription();
  // The mining countdown runs on the host, not on this component, so it has to be stopped here by
  // hand.
  if (Instance* host = Instance::GetInstance(); host && co.IsRunning()) host->StopTask(co);
  if (!Registry::MainCamera()) {
    Log.d("There is no main camera in interface002Hangar disable");
  } else if (const auto hooks = ClientHooks::Current(); hooks && hooks->stopMusic) {
    hooks->stopMusic();
  }
}

HangarScreenObjects Interface002Hangar::ScreenObjects() const {
  return HangarScreenObjects{hangarPanel,
                             toBttle,
                             collector1,
                             collector2,
                             selectUsernameDialog,
                             nameField,
                             selectUsernameErrorMsg,
                             hangarBottomBar,
                             hangarTopBar};
}

void Interface002Hangar::getCollectors() {
  // One empty slot per collector keeps the indexes equal to those of the configuration, even when
  // some collectors are skipped below. Users of the list must expect empty slots.
  collectorsObjects.assign(collectors.size(), Ref<SceneObject>());
  for (size_t k = 0; k < collectors.size(); ++k) {
    // A collector the configuration does not describe, or whose object the scene lacks, is left out of
    // the screen rather than breaking it for the others.
    if (k >= gameConfig->Collectors.size() || !gameConfig->Collectors[k]) {
      Log.w("Collector ", k, " has no configuration entry; skipped");
      continue;
    }
    const auto& config = *gameConfig->Collectors[k];
    SceneObject* object = Registry::GetStaticGameObject(config.Name);
    if (!object) {
      Log.w("Collector ", config.Name, " has no scene object; skipped");
      continue;
    }
    collectorsObjects[k] = Ref<SceneObject>(object);
    // Converts seconds to hours: 7200 is shown as 2.
    if (auto* label = object->GetComponentInChildren<UiText>(true))
      label->SetText(std::to_string(config.CollectionTime / 3600));
  }
}

void Interface002Hangar::OnConfigChanged() {
  // The member is renewed first because RefreshToBattleState reads the selected ship and the
  // server's time from it.
  userConfig = ConfigProvider::GetUserConfig();
  RefreshCollectors();
  RefreshToBattleState();
}

bool Interface002Hangar::isStateEquals(CollectorState state) {
  const auto user = ConfigProvider::GetUserConfig();
  const auto& list = user->Collectors;
  const auto in = [state](const auto& c) { return c && c->state == state; };
  // ReadyToMine asks for all collectors, the other two states for at least one. With one collector
  // ready and one mining, ReadyToMine is false and Mining is true. A missing entry matches no
  // state and so prevents ReadyToMine, while an empty list counts as ready.
  switch (state) {
    case CollectorState::ReadyToMine:
      return std::all_of(list.begin(), list.end(), in);
    case CollectorState::Mining:
    case CollectorState::MiningComplete:
      return std::any_of(list.begin(), list.end(), in);
  }
  return false;
}

void Interface002Hangar::EnableCollectors(bool enabled) {
  for (const auto& object : collectorsObjects) {
    if (!object) continue;
    if (auto* button = object->GetComponent<Button>()) button->SetInteractable(enabled);
  }
}

void Interface002Hangar::RefreshCollectors() {
  // The old countdown is stopped first; otherwise two of them would write to the same timer.
  if (Instance* host = Instance::GetInstance(); host && co.IsRunning()) host->StopTask(co);
  const bool ready = isStateEquals(CollectorState::ReadyToMine);
  // Three displays are possible. All ready enables the buttons; any mining disables them and shows
  // the timer; what remains, such as one complete and the rest ready, lights the collect
  // indicator. A collector that is complete while another still mines counts as mining.
  const bool mining = !ready && isStateEquals(CollectorState::Mining);
  EnableCollectors(!mining);
  if (collectorsContainerbtn) collectorsContainerbtn->SetInteractable(!mining);
  if (collectorSlider) collectorSlider->SetSprite(mining ? sliderWithTime : sliderWithoutTime);
  if (Timer) Timer->SetEnabled(mining);
  if (collectIndicator) collectIndicator->SetActive(!ready && !mining);
  if (mining) {
    if (Instance* host = Instance::GetInstance()) {
      co = host->StartTask(HangarStartCollectorsCountDown(Ref<Interface002Hangar>(this)));
    }
  }
}

// Works out the seconds left once from the server's time, then takes one off for each pass instead
// of reading a clock again. It ends by itself when the screen is gone.
Task Interface002Hangar::HangarStartCollectorsCountDown(Ref<Interface002Hangar> screen) {
  std::vector<int64_t> remaining;
  // A collector the configuration does not describe has no period: it is neither shown nor reported.
  std::vector<bool> configured;
  {
    const auto user = ConfigProvider::GetUserConfig();
    remaining.assign(user->Collectors.size(), 0);
    configured.assign(user->Collectors.size(), false);
    for (size_t k = 0; k < user->Collectors.size(); ++k) {
      configured[k] = k < screen->gameConfig->Collectors.size() && screen->gameConfig->Collectors[k];
      // A collector skipped here keeps 0 seconds left.
      if (k >= screen->collectors.size() || !screen->collectors[k] || !user->Collectors[k]) continue;
      if (!configured[k]) continue;
      remaining[k] = Remaining(user->Collectors[k]->LastCollectionTimeStamp,
                               screen->gameConfig->Collectors[k]->CollectionTime, user->ServerTime);
    }
  }
  while (screen) {
    const auto user = ConfigProvider::GetUserConfig();
    // The user's list may have grown since the start. New entries are marked as not configured, so
    // the loop passes over them and the indexes stay in range.
    if (remaining.size() < user->Collectors.size()) {
      remaining.resize(user->Collectors.size(), 0);
      configured.resize(user->Collectors.size(), false);
    }
    for (size_t k = 0; k < user->Collectors.size(); ++k) {
      if (k >= screen->collectors.size() || !screen->collectors[k]) co_return;
      if (!configured[k]) continue;
      // Uses the value before the decrement, so a collector with 2 seconds left shows 2, then 1,
      // and reports completion on the third pass. While its state remains Mining, the event is
      // sent again on later passes. Collectors share one timer, so the last one mining in the list
      // sets the text.
      const int64_t t = remaining[k]--;
      const auto& collector = user->Collectors[k];
      const bool mining = collector && collector->state == CollectorState::Mining;
      if (t > 0 && mining) {
        SetTextOf(screen->Timer, HangarText::HoursMinutesSeconds(t));
      } else if (t <= 0 && mining) {
        if (GameInstance* session = Instance::Get()) session->DesignEvent("MiningCompleted", 0);
      }
    }
    co_await Seconds(kOneSecond);
  }
}

void Interface002Hangar::RefreshToBattleState() {
  const int32_t s = userConfig->SelectedSpaceshipIndex;
  // Stays at 0 when the selection is not configured, and the task then goes straight to its
  // finished state.
  int64_t remaining = 0;
  if (s >= 0 && static_cast<size_t>(s) < gameConfig->SpaceshipsContainer.size() &&
      gameConfig->SpaceshipsContainer[static_cast<size_t>(s)]) {
    // A ship without an entry counts as last used at time 0.
    const int64_t lastUsed = static_cast<size_t>(s) < userConfig->SpaceshipLastUsed.size()
                                 ? userConfig->SpaceshipLastUsed[static_cast<size_t>(s)]
                                 : 0;
    remaining = Remaining(lastUsed, gameConfig->SpaceshipsContainer[static_cast<size_t>(s)]->PreparationTime,
                          userConfig->ServerTime);
  } else {
    Log.w("The selected spaceship ", s, " is not configured");
  }
  if (spaceshipRefueling.IsRunning()) StopTask(spaceshipRefueling);
  // Comes after the stop, so an inactive screen ends its old countdown but starts no new one.
  if (!Object().IsActiveInHierarchy()) return;
  spaceshipRefueling = StartTask(SpaceshipRefueling(Ref<Interface002Hangar>(this), remaining));
}

Task Interface002Hangar::SpaceshipRefueling(Ref<Interface002Hangar> screen, int64_t remainingTime) {
  float step = 0;
  if (remainingTime > 0) {
    if (screen->toBattleText) screen->toBattleText->SetText(kPreparing);
    if (screen->refuelTimer) screen->refuelTimer->Object().SetActive(true);
    const auto& ships = screen->gameConfig->SpaceshipsContainer;
    const auto s = static_cast<size_t>(screen->userConfig->SelectedSpaceshipIndex);
    // A remaining time above 0 comes only from RefreshToBattleState's configured branch, so the
    // selected index has already been checked against this container.
    const int64_t p = ships.at(s)->PreparationTime;
    const int64_t b = screen->gameConfig->ClassicBattle ? screen->gameConfig->ClassicBattle->BattleTime : 0;
    const auto a = static_cast<float>(p + b);
    // The gauge spans preparation plus battle time and gains one step a second. With 60 and 240
    // seconds the span is 300; at 60 seconds left it starts at 1 - 60 / 300 = 0.8 and reaches 1
    // after 60 steps of 1/300. A span of 0 shows a full gauge instead of dividing by it.
    step = a > 0 ? 1 / a : 1;
    if (screen->inactive)
      screen->inactive->SetFillAmount(a > 0 ? 1 - static_cast<float>(remainingTime) / a : 1);
  }
  for (;;) {
    const int64_t t = remainingTime--;
    // The last second shown is 1. A time that is 0 or negative from the start leaves at once,
    // without a wait.
    if (t <= 0) break;
    SetTextOf(screen->refuelTimer, HangarText::MinutesSeconds(t));
    if (screen->inactive) screen->inactive->SetFillAmount(screen->inactive->FillAmount() + step);
    co_await Seconds(kOneSecond);
    // The screen may be destroyed during the wait, so nothing of it is touched before this test.
    if (!screen) co_return;
  }
  screen->SpaceshipCompleteRefueling();
}

// Also runs when there was nothing to wait for, and so clears the preparing look that a stopped
// countdown may have left. Setting the gauge to exactly 1 removes the rounding of the added steps.
void Interface002Hangar::SpaceshipCompleteRefueling() {
  if (toBattleText) toBattleText->SetText(kToBattle);
  if (refuelTimer) refuelTimer->Object().SetActive(false);
  if (inactive) inactive->SetFillAmount(1);
}

// Covers the delayed hide as well as the slides, so that no older movement pulls at a panel once a
// new one begins.
void Interface002Hangar::StopSlides() {
  for (TaskHandle* handle :
       {&collectorsShow, &collectorsHide, &dialogShow, &dialogHide, &wait, &collectorsHideDone})
    if (handle->IsRunning()) StopTask(*handle);
}

void Interface002Hangar::Slide(TaskHandle& handle, const Ref<SceneObject>& panel, Vector3 to,
                               std::function<void()> done) {
  // Without a panel no task starts and done is not called.
  if (!panel) return;
  handle = StartTask(UIUtils::MoveToPosition(panel, to, kSlideDuration, std::move(done)));
}

void Interface002Hangar::ShowHideCollectors() {
  // The panel opens and closes only while all collectors are ready; in other states the click
  // opens the collect dialog instead.
  if (isStateEquals(CollectorState::ReadyToMine)) {
    StopSlides();
    // The flag changes as the slide begins, so a second click halfway turns the panel back.
    if (collectorsIsHide) {
      collectorsIsHide = false;
      Slide(collectorsShow, collectorsPnl, collectorsShowPos, nullptr);
    } else {
      collectorsIsHide = true;
      Slide(collectorsHide, collectorsPnl, collectorsHidePos, nullptr);
    }
    return;
  }
  Slide(dialogShow, CollectPnl, collectorsDialogShowPos, nullptr);
}

void Interface002Hangar::CollectorsMiningBTn() {
  const Ref<Interface002Hangar> self(this);
  // Waits a second, then hides the panel. Here the flag is set only when the slide has finished,
  // and both callbacks test the reference because the screen may be gone by then.
  wait = StartTask(UIUtils::Wait(kOneSecond, [self] {
    if (!self) return;
    self->Slide(self->collectorsHideDone, self->collectorsPnl, self->collectorsHidePos, [self] {
      if (self) self->collectorsIsHide = true;
    });
  }));
}

void Interface002Hangar::Collect() {
  Slide(dialogHide, CollectPnl, collectorsDialogHidePos, nullptr);
}

// ---- CollectorsDialog ----

int CollectorsDialog::GetCollectedResourceIndex() {
  const auto user = ConfigProvider::GetUserConfig();
  // Takes the first match in list order: ready, mining, complete gives 1. The result is -1 when no
  // collector is mining or complete.
  for (size_t k = 0; k < user->Collectors.size(); ++k) {
    const auto& c = user->Collectors[k];
    if (c && (c->state == CollectorState::Mining || c->state == CollectorState::MiningComplete))
      return static_cast<int>(k);
  }
  return -1;
}

void CollectorsDialog::OnCreate() {
  RefreshUserData();
}

void CollectorsDialog::OnEnable() {
  if (GameInstance* session = Instance::Get()) {
    configChanged = session->UserConfigChanged.Subscribe([self = Ref<CollectorsDialog>(this)] {
      if (self) self->RefreshUserData();
    });
  }
  // Changes made while the dialog was disabled were not reported to it, so it catches up here.
  RefreshUserData();
}

void CollectorsDialog::OnDisable() {
  if (Instance::Get()) configChanged = Subscription();
}

void CollectorsDialog::RefreshUserData() {
  const int k = GetCollectedResourceIndex();
  // With nothing mined, the amounts last shown stay in place. The test also keeps -1 from being
  // used as an index.
  if (k < 0) return;
  const auto& collector = *ConfigProvider::GetUserConfig()->Collectors[static_cast<size_t>(k)];
  SetTextOf(gold, std::to_string(collector.AddedGoldValue));
  SetTextOf(energy, std::to_string(collector.AddedEnergyValue));
}

// ---- PlayerStats ----

void PlayerStats::OnCreate() {
  RefreshPlayerStats();
}

void PlayerStats::OnEnable() {
  if (GameInstance* session = Instance::Get()) {
    configChanged = session->UserConfigChanged.Subscribe([self = Ref<PlayerStats>(this)] {
      if (self) self->RefreshPlayerStats();
    });
  }
  // Catches up on changes missed while the figures were disabled.
  RefreshPlayerStats();
}

void PlayerStats::OnDisable() {
  if (Instance::Get()) configChanged = Subscription();
}

void PlayerStats::RefreshPlayerStats() {
  userConfig = ConfigProvider::GetUserConfig();
  SetTextOf(Gold, std::to_string(userConfig->Gold));
  SetTextOf(Trophy, std::to_string(userConfig->Trophies));
  SetTextOf(Energy, std::to_string(userConfig->EnergyCubes));
}

// ---- HangarController ----

void HangarController::OnStart() {
  GameInstance* session = Instance::Get();
  if (session) {
    session->DesignEvent("HangarControllerStart", 0);
    LocalNotificationManager::RefreshAllNotifications(*session->UserConfig(), *session->GameConfig());
  }
  config = ConfigProvider::GetGameConfig();
  AssetLoader::ClearPool();
}

void HangarController::OnUpdate() {
  // The configuration is empty until OnStart has run, so an earlier Escape asks nothing.
  if (!config || !Input::Current().GetKeyDown(Key::Escape)) return;
  GameInstance* session = Instance::Get();
  if (!session || !config->EscapeButtonConfig->EnableEscapeButton || session->UserInTutorial) return;
  session->Confirm(kExitQuestion, "ConfirmCloseGame", "");
}

}  // namespace nimbrel
