#include "server/hangar_entry.h"

#include <random>
#include <string>

#include "foundation/records/server_records.h"
#include "server/handler_table.h"
#include "server/server_log.h"
#include "server/server_session.h"

namespace nimbrel::server {
namespace {

using Access = HandlerTable::Access;

constexpr const char* kHangarScene = "Hangar";
constexpr const char* kHangarStarted = "HangarControllerStart";
constexpr const char* kCreateHangar = "CreateHangar";
constexpr const char* kSkies = "Skyboxes.mat";
constexpr const char* kDeck = "Hangar.prefab";
constexpr const char* kShips = "Spaceships.prefab";
constexpr int kSkyCount = 19;
constexpr const char* kHangarMusic[] = {"MusicHangar1.mp3", "MusicHangar2.mp3"};

Logger& Log() {
  static Logger log = ServerLogger("Hangar");
  return log;
}

std::shared_ptr<ResAssetCreate> Entry(std::string name, std::string type, std::string bundle,
                                      std::string asset, std::string tag = {}) {
  auto entry = std::make_shared<ResAssetCreate>();
  entry->name = std::move(name);
  entry->type = std::move(type);
  entry->assetBundle = std::move(bundle);
  entry->asset = std::move(asset);
  entry->tag = std::move(tag);
  return entry;
}

/// One of the nineteen skies, drawn anew for every visit.
std::string RandomSky() {
  thread_local std::mt19937 draw{std::random_device{}()};
  const int number = std::uniform_int_distribution<int>(1, kSkyCount)(draw);
  return std::string("MSS_01_") + (number < 10 ? "0" : "") + std::to_string(number) + ".mat";
}

void FlyIn(ServerSession& session) {
  session.Send(std::make_shared<ResSceneHangarStartCameraAnimation>());
  auto music = std::make_shared<ResSceneShuffleMusic>();
  music->tracksNames.assign(std::begin(kHangarMusic), std::end(kHangarMusic));
  session.Send(music);
}

void CreateHangar(ServerSession& session, const ReqDesignEvent&) {
  const auto& config = *session.Context().config;
  const int32_t index = session.pilot.user ? session.pilot.user->SelectedSpaceshipIndex : 0;
  if (index < 0 || static_cast<size_t>(index) >= config.SpaceshipsContainer.size() ||
      !config.SpaceshipsContainer[index])
    return session.Close("its selected ship is not one of the game's");
  const std::string ship = config.SpaceshipsContainer[index]->Name;
  auto create = std::make_shared<ResAssetsCreate>();
  create->id = kCreateHangar;
  create->assets = {
      Entry("Sky", "SkyBox", kSkies, RandomSky()),
      Entry("Hangar", "GameObject", kDeck, "Hangar.prefab"),
      Entry("HangarEffects", "GameObject", kDeck, "HangarEffects.prefab"),
      Entry("HangarSpaceship" + std::to_string(index), "Spaceship", kShips, ship + ".prefab",
            "HangarSpaceship"),
  };
  session.Send(create);
  session.Await<ReqAssetsCreateResult>(kCreateHangar,
                                       [](ServerSession& s, const ReqAssetsCreateResult&) { FlyIn(s); });
  Log().d("The hangar of ", session.pilot.username, " is made with ", ship);
}

}  // namespace

void AddHangarEntry(HandlerTable& table) {
  table.enterHangar = [](ServerSession& session) {
    auto load = std::make_shared<ResSceneLoad>();
    load->scene = kHangarScene;
    session.Send(load);
  };
  table.OnDesignEvent(kHangarStarted, CreateHangar);
}

}  // namespace nimbrel::server
