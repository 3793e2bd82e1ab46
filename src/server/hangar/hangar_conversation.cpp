/*
 * Answers the hangar's design events, which arrive as plain names. `OnDesignEvent` matches each
 * name to a command or to one of `HangarRules`' changes to the pilot's user record, and stores and
 * pushes the record only when the rule reports a change. Opening the hangar sends its objects, the
 * camera flight, the music and at most one hint, while going to battle hands `startBattle` on to
 * the step that stores and pushes the user. The sessions share one `HangarState`, whose mutex must
 * be held for its set and its random engine.
 */
#include "server/hangar/hangar_conversation.h"

#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>

#include "foundation/records/server_records.h"
#include "server/handler_table.h"
#include "server/hangar/hangar_rules.h"
#include "server/pilot_record.h"
#include "server/server_clock.h"
#include "server/server_log.h"
#include "server/server_session.h"
#include "server/settings/self_test_conversation.h"
#include "server/settings/settings_conversation.h"

namespace nimbrel::server {
namespace {

constexpr const char* kCreateId = "Hangar";
// `SkyName` draws from 1 up to and including this number, so each number in that range needs a sky
// material.
constexpr int kSkies = 19;
constexpr uint16_t kLoop = 1;
constexpr const char* kToBattleHint = "Tap To Battle when your spaceship is ready";
constexpr const char* kCollectorsHint = "Start a collector to gather supplies";
constexpr const char* kToBattleIcon = "Support/HangarSprites/HintBattle.png";
constexpr const char* kCollectorsIcon = "Support/HangarSprites/HintCollectors.png";

Logger& Log() {
  static Logger log = ServerLogger("Hangar");
  return log;
}

/// What the hangar keeps across the sessions of one server: who has had the collectors hint, and the
/// draws of the collectors' yields.
struct HangarState {
  // Guards both members below: the engine changes with each draw, so even picking a sky needs it.
  std::mutex lock;
  // Account ids, held in memory only, so a new run of the server starts with none.
  std::set<std::string> toldOfCollectors;
  std::mt19937 random{std::random_device{}()};
};

std::shared_ptr<ResAssetCreate> Asset(std::string name, std::string type, std::string bundle,
                                      std::string asset) {
  auto entry = std::make_shared<ResAssetCreate>();
  entry->name = std::move(name);
  entry->type = std::move(type);
  entry->assetBundle = std::move(bundle);
  entry->asset = std::move(asset);
  return entry;
}

// Numbers are padded to two digits: 7 gives "MSS_01_07.mat" and 12 gives "MSS_01_12.mat". The
// caller must hold the state's lock, since the draw changes the shared engine.
std::string SkyName(std::mt19937& random) {
  std::uniform_int_distribution<int> pick(1, kSkies);
  const int n = pick(random);
  return std::string("MSS_01_") + (n < 10 ? "0" : "") + std::to_string(n) + ".mat";
}

/// A hint's bubble stands above the button it points at, on the same side of the screen, so that its
/// arrow comes down onto the button's top edge and leaves the caption readable.
void Hint(ServerSession& session, const std::string& button, const char* message, const char* icon,
          UITutorialAlignments alignment) {
  auto hint = std::make_shared<ResTutorialStart>();
  hint->name = button;
  hint->iconAssetBundle = "Interface002Hangar.prefab";
  hint->iconAssetPath = icon;
  hint->translatableMessage = message;
  hint->alignment = alignment;
  session.Send(hint);
}

void OpenHangar(ServerSession& session, HangarState& state) {
  auto create = std::make_shared<ResAssetsCreate>();
  create->id = kCreateId;
  const auto& user = *session.pilot.user;
  const auto& game = *session.Context().config;
  {
    // The block ends the lock here, because the mutex is not recursive and this function takes it
    // again for the collectors hint.
    std::lock_guard guard(state.lock);
    create->assets.push_back(Asset("Sky", "SkyBox", "Skyboxes.mat", SkyName(state.random)));
  }
  create->assets.push_back(Asset("Hangar", "GameObject", "Hangar.prefab", "Hangar.prefab"));
  create->assets.push_back(Asset("HangarEffects", "GameObject", "Hangar.prefab", "HangarEffects.prefab"));
  const auto s = static_cast<size_t>(user.SelectedSpaceshipIndex);
  // A negative index turns into a huge `size_t` and fails this test as well, so a bad selection
  // opens the hangar without a ship.
  if (s < game.SpaceshipsContainer.size()) {
    auto ship = Asset("HangarSpaceship" + std::to_string(s), "Spaceship", "Spaceships.prefab",
                      game.SpaceshipsContainer[s]->Name + ".prefab");
    ship->tag = "HangarSpaceship";
    create->assets.push_back(ship);
  }
  create->assets.push_back(
      Asset("Interface002Hangar", "GameObject", "Interface002Hangar.prefab", "Interface002Hangar.prefab"));
  // The dialogs and the warehouse are made active, so that their screens set themselves up; their
  // templates park their panels off screen until a click shows them.
  for (const char* dialog : {"SettingsDialog", "ConfirmationMessage", "PopUpMessage", "PopUpTutorial"})
    create->assets.push_back(
        Asset(dialog, "GameObject", "Interface002Hangar.prefab", std::string(dialog) + ".prefab"));
  create->assets.push_back(
      Asset("Warehouse", "GameObject", "Interface003Warehouse.prefab", "Interface003Warehouse.prefab"));
  session.Send(create);
  session.Send(std::make_shared<ResSceneHangarStartCameraAnimation>());
  auto music = std::make_shared<ResSceneShuffleMusic>();
  music->tracksNames = {"MusicHangar1.mp3", "MusicHangar2.mp3"};
  music->loop = kLoop;
  session.Send(music);

  // Until a first battle is counted, each opening shows this hint, and the return keeps the
  // collectors hint from appearing on top of it.
  if (user.CountBattles == 0)
    return Hint(session, "ToBattle", kToBattleHint, kToBattleIcon, UITutorialAlignments::LowerRight);
  // A pilot who has collected supplies once knows the collectors, whichever run of the server it is.
  if (user.SuppliesCollectedCount > 0) return;
  std::lock_guard guard(state.lock);
  // `insert` reports true only for an id not yet in the set, so an account gets this hint once per
  // run however often it reopens the hangar.
  if (state.toldOfCollectors.insert(session.pilot.accountId).second)
    Hint(session, "CollectorsButton", kCollectorsHint, kCollectorsIcon, UITutorialAlignments::LowerLeft);
}

// Energy and preparation time are settled by `TakeToBattle` before anything starts. When it
// refuses, the user record is unchanged, so nothing is stored, and the client gets a confirmation
// carrying the server's time instead.
void ToBattle(ServerSession& session) {
  auto& user = *session.pilot.user;
  const int64_t now = session.Context().clock.Seconds();
  if (!HangarRules::TakeToBattle(user, *session.Context().config, now)) {
    auto confirm = std::make_shared<ResAssetShowConfirm>();
    confirm->serverTime = static_cast<int32_t>(now);
    return session.Send(confirm);
  }
  // The energy taken, none for the lesson, is pushed before the battle's scene is asked for.
  StoreAndPushUser(session, session.Context().handlers.startBattle);
}

void OnDesignEvent(ServerSession& session, const std::string& name, HangarState& state) {
  // The rest of the function, and the functions it calls with this session, dereference the user,
  // so an event without one stops here.
  if (!session.pilot.user) return;
  // Settings and the self-test get the first look at a name; one that they handle never reaches
  // the hangar's rules.
  if (HandleSettingsClick(session, name)) return;
  if (HandleSelfTest(session, name)) return;
  auto& user = *session.pilot.user;
  const auto& game = *session.Context().config;
  const int64_t now = session.Context().clock.Seconds();
  int64_t n = 0;
  bool changed = false;
  if (name == "HangarControllerStart") {
    return OpenHangar(session, state);
  } else if (name == "PointerClick_ToBattle") {
    // `NumberAfter` is false when the text after the prefix is not wholly a number, so the chain
    // goes on to the next name. A failed match may still write to `n`, which is why `n` is used
    // only in the branch that matched.
    return ToBattle(session);
  } else if (HangarRules::NumberAfter(name, "SpeedSpaceshipPreparation", n)) {
    changed = HangarRules::SpeedUpPreparation(user, game, now);
  } else if (HangarRules::NumberAfter(name, "PointerClick_Spaceship", n)) {
    // The flag chooses the list, false for spaceships and true for weapons. Numbers in the names
    // count from 1, and the rules turn them into indexes.
    changed = HangarRules::Select(user, game, false, n);
  } else if (HangarRules::NumberAfter(name, "PointerClick_Weapon", n)) {
    changed = HangarRules::Select(user, game, true, n);
  } else if (HangarRules::NumberAfter(name, "ConfirmBuySpaceship", n)) {
    changed = HangarRules::Buy(user, game, false, n);
    if (!changed) Log().w("Refused to sell spaceship ", n, " to ", session.pilot.username);
  } else if (HangarRules::NumberAfter(name, "ConfirmBuyWeapon", n)) {
    changed = HangarRules::Buy(user, game, true, n);
    if (!changed) Log().w("Refused to sell weapon ", n, " to ", session.pilot.username);
  } else if (HangarRules::NumberAfter(name, "PointerClick_Collector", n)) {
    // The lock is for `state.random`, which draws the yields.
    std::lock_guard guard(state.lock);
    // `n >= 1` must come first: "PointerClick_Collector0" would otherwise wrap to a huge index.
    changed = n >= 1 && HangarRules::StartMining(user, game, static_cast<size_t>(n - 1), now, state.random);
  } else if (name == "MiningCompleted") {
    // The client's report is only a prompt; the rule compares the server's time with each
    // collector's own.
    changed = HangarRules::CompleteMining(user, game, now);
  } else if (name == "PointerClick_CollectButton") {
    changed = HangarRules::Collect(user);
  } else if (name == "ConfirmOpenResource") {
    auto highlight = std::make_shared<ResAssetHighlight>();
    highlight->name = "CollectorsButton";
    return session.Send(highlight);
  } else {
    return;
  }
  // A refused click leaves the record as it was, so there is nothing to store or send.
  if (changed) StoreAndPushUser(session);
}

}  // namespace

void AddHangarHandlers(HandlerTable& table) {
  // The handler's copy of the pointer keeps the state alive as long as the handler itself, for
  // whichever session calls it.
  auto state = std::make_shared<HangarState>();
  table.OnDesignEvent(
      [state](ServerSession& session, const std::string& name) { OnDesignEvent(session, name, *state); });
}

}  // namespace nimbrel::server
