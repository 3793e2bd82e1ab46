/*
 * Runs asset commands: a switch on the message type picks a handler, which does the work at once
 * or starts it and answers from a completion callback. Downloads and loads first wait for the
 * session's bundle manifest and run again when it arrives. Callbacks that may come late hold the
 * session weakly and keep copies of what they need from the message. Creating, showing and
 * enabling skip entries that could not be read, carry out the rest and name the skipped ones in
 * one answer. The preparation question is worked out by a static function, apart from the code
 * that shows it.
 */
#include "assets/commands/asset_handler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "assets/asset_hooks.h"
#include "assets/asset_loader.h"
#include "assets/screens/loading_progress.h"
#include "client/routing/error_text.h"
#include "client/session/game_instance.h"
#include "foundation/json/json_utils.h"
#include "foundation/records/client_records.h"
#include "foundation/scene/gameobject_utils.h"
#include "foundation/scene/registry.h"
#include "platform/scene/component_types.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

constexpr const char* kSkyBox = "SkyBox";
constexpr const char* kSpaceship = "Spaceship";
constexpr const char* kGameObject = "GameObject";
constexpr const char* kHangarEffects = "HangarEffects";
constexpr const char* kHover = "SimpleHover";
constexpr const char* kRotation = "SimpleRotation";
constexpr const char* kToBattle = "ToBattle";
constexpr const char* kNotEnoughEnergy = "You don't have enough energy, would you like to buy more energy?";
constexpr const char* kFinishPreparation = "Do you want to finish the preparation for";
constexpr const char* kConfirmOpenResource = "ConfirmOpenResource";
constexpr const char* kSpeedPreparation = "SpeedSpaceshipPreparation";
// One energy cube pays for up to this many seconds of remaining preparation, and a stretch that
// has begun costs a whole cube.
constexpr double kSecondsPerEnergyCube = 30.0;

// Answers the command with the given id. Without an error the result code stays as a fresh Result
// has it; with one it becomes UNEXPECTED and the details carry the error's text. The error is read
// only during the call, so a pointer to an exception being handled is enough.
template <class Result>
void Reply(GameInstance& session, const std::string& id, const std::exception* error = nullptr) {
  auto result = std::make_shared<Result>();
  result->id = id;
  if (error) {
    result->resultCode = static_cast<uint16_t>(ResultCode::UNEXPECTED);
    result->errorDetails = ErrorText(*error);
  }
  session.Send(result, ProtocolType::Tcp);
}

/// What a command whose entries did not all decode answers: those entries are skipped, and the
/// answer says which. Nothing when every entry decoded.
template <class Entries>
std::optional<std::runtime_error> SkippedEntries(const Entries& entries, const std::string& command,
                                                 Logger& log) {
  // Positions count from one: with the second and fourth of five entries missing, this becomes "2,
  // 4" and the answer reads "entries 2, 4 of 5 of ... could not be read". An empty text at the end
  // therefore means that nothing was skipped.
  std::string skipped;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]) continue;
    log.w("Entry ", i + 1, " of ", entries.size(), " of ", command, " could not be read and is skipped");
    skipped += (skipped.empty() ? "" : ", ") + std::to_string(i + 1);
  }
  if (skipped.empty()) return std::nullopt;
  return std::runtime_error("entries " + skipped + " of " + std::to_string(entries.size()) + " of " +
                            command + " could not be read");
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

/// Adds one of the hangar's own behaviours by class name; the hangar registers them.
void AddBehaviour(SceneObject& object, const char* className, Logger& log) {
  // An unregistered class costs the object only this behaviour; after the warning the caller
  // carries on with the rest of the setup.
  if (const ComponentType* type = ComponentTypes::Find(className)) {
    object.AddComponent(*type);
  } else {
    log.w("There is no ", className, " to add to ", object.Name());
  }
}

/// A whole number as plain digits, anything else as the shortest decimal.
std::string NumberText(float value) {
  // 4.0 gives "4", while 2.5 is first printed as "2.500000" and then loses its zeros. Whole
  // numbers have to leave here, because stripping the zeros of "10.000000" would end at "10." with
  // the point still there.
  if (std::floor(value) == value) return std::to_string(static_cast<long long>(value));
  std::string text = std::to_string(value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

// Puts values[i] in place of every "{i}": "{0};{1};{0}" with "a" and "b" gives "a;b;a". The search
// resumes behind the text just inserted, so a value that contains its own marker cannot loop for
// ever. Later markers are also found inside values already inserted, so a value must not contain
// the marker of one that follows it.
std::string Format(std::string pattern, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string marker = "{" + std::to_string(i) + "}";
    for (size_t at = pattern.find(marker); at != std::string::npos;
         at = pattern.find(marker, at + values[i].size()))
      pattern.replace(at, marker.size(), values[i]);
  }
  return pattern;
}

}  // namespace

AssetHandler::AssetHandler(std::shared_ptr<GameConfigClass> config) : MessageHandler(std::move(config)) {}

// A message type without a case here is dropped silently, so a new command needs both a handler
// and a case.
void AssetHandler::Handle(MessageResponse& res) {
  switch (res.Message->msgType) {
    case MsgType::ResAssetsCache:
      return HandleResAssetsCache(res);
    case MsgType::ResAssetsCreate:
      return HandleResAssetsCreate(res);
    case MsgType::ResAssetsSetActive:
      return HandleResAssetsSetActive(res);
    case MsgType::ResAssetsEnable:
      return HandleResAssetsEnable(res);
    case MsgType::ResAssetsLoad:
      return HandleResAssetsLoad(res);
    case MsgType::ResAssetBundleUnload:
      return HandleResAssetBundleUnload(res);
    case MsgType::ResAssetBundleOnlyKeep:
      return HandleResAssetBundleOnlyKeep(res);
    case MsgType::ResAssetHighlight:
      return HandleResAssetHighlight(res);
    case MsgType::ResAssetShowConfirm:
      return HandleResAssetShowConfirm(res);
    case MsgType::ResAssetRename:
      return HandleResAssetRename(res);
    default:
      return;
  }
}

// True means the command has been put off and the calling handler must return at once; false lets
// it go on. The later run enters the same handler and passes this test again, so the manifest has
// to count as set before the event is raised, or the command would only queue itself once more.
bool AssetHandler::WaitForManifest(MessageResponse& res, void (AssetHandler::*handle)(MessageResponse&),
                                   bool logged) {
  GameInstance& session = res.GameInstance;
  if (session.BundleManifestSet()) return false;
  const std::string text = res.Message->ToString();
  if (logged)
    Log.d("The BundleManifestChanged is not ready yet, will process the message ", text, " when ready");
  // The event is raised once per session, with the session alive; the handler lives as long.
  auto message = res.Message;
  // The response is the caller's and may be gone when the event comes, so the callback keeps the
  // session pointer and the message and builds a new response from them.
  GameInstance* owner = &session;
  session.BundleManifestChanged.Add([this, owner, message, handle, logged, text] {
    if (logged) Log.d("BundleManifestChanged event called will process the message ", text);
    MessageResponse again(*owner, message);
    // The command has answered its failure itself; the commands and the loading screen that wait for
    // the same manifest still go on.
    try {
      (this->*handle)(again);
    } catch (const std::exception& error) {
      Log.w("The waiting command ", text, " failed: ", error.what());
    }
  });
  return true;
}

void AssetHandler::HandleResAssetsCache(MessageResponse& res) {
  if (WaitForManifest(res, &AssetHandler::HandleResAssetsCache, true)) return;
  const auto& msg = *res.As<ResAssetsCache>();
  GameInstance& session = res.GameInstance;
  Log.d("ResAssetsCache for ", res.Message->ToString());
  try {
    // Without the loading screen the work runs in a progress object of its own that is never shown
    // here; with it, the session's own screen is used, which may be missing.
    std::shared_ptr<LoadingProgress> loader =
        msg.useLoader != 0 ? session.Loader() : std::make_shared<LoadingProgress>();
    if (!loader) throw std::runtime_error("the session has no loading screen");
    // A download outlives a session that a restart throws away; its answer then goes nowhere.
    std::weak_ptr<GameInstance> owner = session.weak_from_this();
    // The id is copied because msg is a reference into the message, which need not live until the
    // download ends.
    const std::string id = msg.id;
    loader->PreCache(msg.assets, [owner, id] {
      if (const auto alive = owner.lock()) Reply<ReqAssetsCacheResult>(*alive, id);
    });
    if (msg.useLoader != 0) loader->Show();
  } catch (const std::exception& error) {
    // The server hears of the failure before the exception travels on, either to the caller of
    // Handle or, for a command that was put off, to the catch in WaitForManifest.
    Reply<ReqAssetsCacheResult>(session, msg.id, &error);
    throw;
  }
}

// Follows the same course as caching, with two differences: the loading screen is shown before the
// work starts, and waiting for the manifest is not logged.
void AssetHandler::HandleResAssetsLoad(MessageResponse& res) {
  if (WaitForManifest(res, &AssetHandler::HandleResAssetsLoad, false)) return;
  const auto& msg = *res.As<ResAssetsLoad>();
  GameInstance& session = res.GameInstance;
  const std::string names = Joined(msg.assets);
  const uint16_t useLoader = msg.useLoader;
  try {
    Log.d("Start assets loads for ", names, " useLoader ", useLoader);
    std::shared_ptr<LoadingProgress> loader =
        useLoader != 0 ? session.Loader() : std::make_shared<LoadingProgress>();
    if (!loader) throw std::runtime_error("the session has no loading screen");
    if (useLoader != 0) loader->Show();
    std::weak_ptr<GameInstance> owner = session.weak_from_this();
    const std::string id = msg.id;
    // The logger is copied into the callback, as are the names, so that completion touches neither
    // the handler nor the message.
    loader->PreLoad(msg.assets, [log = Log, owner, id, names, useLoader]() mutable {
      log.d("Complete assets loads for ", names, " useLoader ", useLoader);
      if (const auto alive = owner.lock()) Reply<ReqAssetsLoadResult>(*alive, id);
    });
  } catch (const std::exception& error) {
    Reply<ReqAssetsLoadResult>(session, msg.id, &error);
    throw;
  }
}

void AssetHandler::HandleResAssetsCreate(MessageResponse& res) {
  const auto& msg = *res.As<ResAssetsCreate>();
  // The count is shared because step is copied into every creation callback; a plain number would
  // be counted down separately in each copy and would not reach the end for a list of several.
  auto countReq = std::make_shared<size_t>(msg.assets.size());
  Log.d("We have ", msg.assets.size(), " assets to create");
  const std::string id = msg.id;
  // A creation that completes after its session has gone answers no one.
  std::weak_ptr<GameInstance> owner = res.GameInstance.weak_from_this();
  const auto skipped = SkippedEntries(msg.assets, "the creation " + id, Log);
  auto step = [log = Log, countReq, owner, id, skipped](const std::string& asset) mutable {
    log.d("Creates asset ", asset);
    // The value before the decrement is compared: with three assets the calls see 3, 2 and 1, and
    // only the last one answers. The order in which creations complete does not matter.
    if ((*countReq)-- != 1) return;
    const auto alive = owner.lock();
    if (alive) Reply<ReqAssetsCreateResult>(*alive, id, skipped ? &*skipped : nullptr);
  };
  for (const auto& entry : msg.assets) {
    if (!entry) {
      // An unreadable entry still has to be counted, or the count would never reach its end and
      // the command would stay unanswered.
      step("that could not be read");
      continue;
    }
    const std::string asset = entry->asset;
    AssetCreate(*entry, [step, asset]() mutable { step(asset); });
  }
}

// Every branch calls done as its last step, so the count in HandleResAssetsCreate falls only for
// an object that is completely set up. The callbacks copy what they use, since msg is a reference
// that may not outlive the call.
void AssetHandler::AssetCreate(const ResAssetCreate& msg, std::function<void()> done) {
  // An object without a name of its own goes by the name of its asset.
  const std::string name = msg.name.empty() ? msg.asset : msg.name;
  const AssetHooks& hooks = AssetHooks::Get();
  if (msg.type == kSkyBox) {
    if (!hooks.loadSkybox) throw std::logic_error("the game has no sky factory");
    // No bundle means a random sky of the skies' bundle; no name, the bundle's own sky.
    std::optional<std::string> bundle;
    if (!msg.assetBundle.empty()) bundle = msg.assetBundle;
    std::optional<std::string> asset;
    if (!msg.asset.empty()) asset = msg.asset;
    hooks.loadSkybox(bundle, asset, [done](std::shared_ptr<Material> material) {
      if (!material) throw std::runtime_error("the sky did not arrive");
      done();
    });
  } else if (msg.type == kSpaceship) {
    if (!hooks.spaceShip) throw std::logic_error("the game has no ship factory");
    const std::string tag = msg.tag;
    // Read when the command arrives, not when the ship does. A missing config, or one without
    // hangar effects, means no hovering.
    const bool hover = config && config->HangarEffects && config->HangarEffects->HoveringEnabled;
    hooks.spaceShip(msg.asset, false, [log = Log, name, tag, hover, done](Ref<SceneObject> ship) mutable {
      SceneObject& object = *ship;  // throws when the ship did not arrive
      object.SetName(name);
      object.SetTag(tag);
      if (hover) AddBehaviour(object, kHover, log);
      // Name, tag and behaviour are set first, so the registry receives the ship in its final
      // state.
      Registry::Add(object);
      done();
    });
  } else if (msg.type == kGameObject) {
    const glm::vec3 position = msg.position;
    const std::string tag = msg.tag;
    const bool active = msg.isActive;
    const std::vector<std::string> inactive = msg.inActiveChild;
    const std::vector<std::string> disabled = msg.disabledChild;
    AssetLoader::Create<Template>(
        msg.assetBundle, msg.asset,
        [log = Log, name, position, tag, active, inactive, disabled, done](Ref<SceneObject> made) mutable {
          SceneObject& object = *made;  // throws when the copy did not arrive
          object.SetPosition(position);
          object.SetName(name);
          // An empty tag leaves the one the template came with, whereas a ship above takes its tag
          // even when it is empty.
          if (!tag.empty()) object.SetTag(tag);
          if (name == kHangarEffects) AddBehaviour(object, kRotation, log);
          Registry::Add(object);
          object.SetActive(active);
          // The children are addressed by name alone, not through the object just made, so their
          // names should be unique in the scene.
          for (const std::string& child : inactive) GameobjectUtils::SetActive(child, 0);
          for (const std::string& child : disabled) GameobjectUtils::Enable(child, false);
          done();
        });
  }
  // Any other type makes nothing, and the command is never answered.
}

// Entries are applied in list order, so for a name that occurs twice the last one decides. The
// work is over when the loop ends and the answer follows directly; it is an error answer if an
// entry was skipped, even though the others were carried out.
void AssetHandler::HandleResAssetsSetActive(MessageResponse& res) {
  const auto& msg = *res.As<ResAssetsSetActive>();
  Log.d("We have ", msg.assets.size(), " assets to setActive");
  const auto skipped = SkippedEntries(msg.assets, "the showing " + msg.id, Log);
  for (const auto& entry : msg.assets) {
    if (!entry) continue;
    Log.d("SetActive asset ", entry->name, " to value ", entry->active);
    GameobjectUtils::SetActive(entry->name, entry->active);
  }
  if (!msg.assets.empty())
    Reply<ReqAssetSetActiveResult>(res.GameInstance, msg.id, skipped ? &*skipped : nullptr);
}

// Works like HandleResAssetsSetActive, but switches the enabled state instead of the active one.
void AssetHandler::HandleResAssetsEnable(MessageResponse& res) {
  const auto& msg = *res.As<ResAssetsEnable>();
  Log.d("We have ", msg.assets.size(), " assets to Enable");
  const auto skipped = SkippedEntries(msg.assets, "the enabling " + msg.id, Log);
  for (const auto& entry : msg.assets) {
    if (!entry) continue;
    Log.d("Enable asset ", entry->name);
    GameobjectUtils::Enable(entry->name, entry->enabled);
  }
  if (!msg.assets.empty())
    Reply<ReqAssetsEnableResult>(res.GameInstance, msg.id, skipped ? &*skipped : nullptr);
}

void AssetHandler::HandleResAssetBundleUnload(MessageResponse& res) {
  const auto& msg = *res.As<ResAssetBundleUnload>();
  for (const std::string& name : msg.assets) AssetLoader::UnLoad(name);
  Log.d("Unloading Assets:\n", JsonUtils::ToJson(msg.assets));
}

void AssetHandler::HandleResAssetBundleOnlyKeep(MessageResponse& res) {
  const auto& msg = *res.As<ResAssetBundleOnlyKeep>();
  const std::vector<std::string> unloaded = UnloadAllBut(msg.assets);
  Log.d("Unloading Assets:\n", JsonUtils::ToJson(unloaded));
}

std::vector<std::string> AssetHandler::UnloadAllBut(const std::vector<std::string>& keep) {
  // The list names bundles, as the unload command's does, and a name keeps the bundle that the
  // registry answers to it ("Spaceships" keeps "Spaceships.prefab"): every bundle that holds cached
  // assets and is not named is unloaded whole.
  auto named = [&keep](const std::string& bundle) {
    return std::any_of(keep.begin(), keep.end(), [&bundle](const std::string& name) {
      return bundle == name || bundle.find(name + ".") != std::string::npos;
    });
  };
  std::vector<std::string> unload;
  for (const auto& bundle : AssetLoader::Bundles().Bundles()) {
    // A bundle without cached assets still counts while its archive is held; only one that has
    // neither is passed over, as there is nothing to release.
    if (bundle->LoadedAssets().empty() && !bundle->HasArchive()) continue;
    if (!named(bundle->DefaultAssetName())) unload.push_back(bundle->DefaultAssetName());
  }
  // Names are collected first and unloaded afterwards, so the list of bundles is not changed while
  // it is being walked.
  for (const std::string& name : unload) AssetLoader::UnLoad(name);
  return unload;
}

// A missing object is only worth a warning, but an object that is there and cannot be highlighted
// is an error, as is a game that supplies no highlight hook.
void AssetHandler::HandleResAssetHighlight(MessageResponse& res) {
  const auto& msg = *res.As<ResAssetHighlight>();
  SceneObject* button = GameobjectUtils::FindObj(msg.name);
  if (!button) {
    Log.w("Cannot Highlight button because it is null");
    return;
  }
  const auto& highlight = AssetHooks::Get().highlight;
  if (!highlight || !highlight(*button))
    throw std::runtime_error("the object " + msg.name + " has no recording button");
}

// Unlike highlighting, renaming an object that cannot be found is an error.
void AssetHandler::HandleResAssetRename(MessageResponse& res) {
  const auto& msg = *res.As<ResAssetRename>();
  SceneObject* object = GameobjectUtils::FindObj(msg.name);
  if (!object) throw std::runtime_error("there is no object named " + msg.name + " to rename");
  object->SetName(msg.newName);
}

// Decides between three outcomes: a ready ship with enough energy gives an empty question, too
// little energy offers the purchase of more, and a ship still in preparation offers to finish it
// for cubes. Only that last offer carries data, namely the price.
AssetHandler::PreparationQuestion AssetHandler::AskToFinishPreparation(const GameConfigClass& game,
                                                                       const UserConfigClass& user,
                                                                       int32_t serverTime) {
  // The index comes from the user's data and is used on two separate lists, so it is checked
  // against both before either is read.
  const int32_t i = user.SelectedSpaceshipIndex;
  if (i < 0 || static_cast<size_t>(i) >= game.SpaceshipsContainer.size() || !game.SpaceshipsContainer[i])
    throw std::out_of_range("the selected ship " + std::to_string(i) + " is not configured");
  if (static_cast<size_t>(i) >= user.SpaceshipLastUsed.size())
    throw std::out_of_range("the selected ship " + std::to_string(i) + " has no last use");
  const SpaceshipClass& ship = *game.SpaceshipsContainer[i];
  // The seconds left: a preparation time of 600 and a last use at 1000 end at 1600, so at server
  // time 1505 there are 95 to go. The sum is made in 64 bits so that large times do not overflow.
  const int64_t remaining = static_cast<int64_t>(ship.PreparationTime) + user.SpaceshipLastUsed[i] -
                            static_cast<int64_t>(serverTime);
  if (remaining <= 0) {
    if (user.EnergyCubes < ship.EnergyConsumption) return {kNotEnoughEnergy, kConfirmOpenResource, ""};
    return {};
  }
  // Rounded up: 95 seconds make 3.17 cubes and cost 4, while exactly 90 cost 3.
  const auto cost = static_cast<float>(std::ceil(static_cast<double>(remaining) / kSecondsPerEnergyCube));
  std::string energy = "Energy";
  // The cast to unsigned char is required, as tolower is undefined for negative values other than
  // EOF.
  for (char& c : energy) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The price is still named when the user cannot pay it, followed by the energy question; the
  // confirm type then leads to the purchase and no price is passed on. Having exactly the price is
  // enough.
  if (cost > static_cast<float>(user.EnergyCubes)) {
    return {Format("{0};{1};{2};\n;{3}", {kFinishPreparation, NumberText(cost), energy, kNotEnoughEnergy}),
            kConfirmOpenResource, ""};
  }
  // For a price of 4 the text is "Do you want to finish the preparation for;4;energy", with
  // semicolons between its parts, and the data is "4".
  return {Format("{0};{1};{2}", {kFinishPreparation, NumberText(cost), energy}), kSpeedPreparation,
          NumberText(cost)};
}

void AssetHandler::HandleResAssetShowConfirm(MessageResponse& res) {
  const auto& msg = *res.As<ResAssetShowConfirm>();
  GameInstance& session = res.GameInstance;
  // Both configs are dereferenced unchecked, so they must be loaded before this command is
  // handled.
  const PreparationQuestion question =
      AskToFinishPreparation(*session.GameConfig(), *session.UserConfig(), msg.serverTime);
  // An empty text is the sign that there is nothing to ask, so no dialog may be opened for it.
  if (question.text.empty()) {
    GameobjectUtils::Enable(kToBattle, false);
    return;
  }
  session.Confirm(question.text, question.confirmType, question.data);
}

}  // namespace nimbrel
