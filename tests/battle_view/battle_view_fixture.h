#pragma once
// A battle scene on a hand-turned clock with real bundles of shot pieces, sounds, effects and screens
// served from loopback, and a stand-in ship view that the registry files ships under.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/component_table.h"
#include "battle/player.h"
#include "battle_fixture.h"
#include "bundle_fixture.h"
#include "foundation/config/asset_config.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "foundation/scene/view.h"
#include "platform/components/platform_components.h"
#include "platform/scene/component_types.h"
#include "platform/ui/ui_components.h"

namespace nimbrel::testing {

/// Registered under the ship view's class name, so that the registry files ships by it.
class PlayerView : public View {
 public:
  NIMBREL_COMPONENT(PlayerView, View)
};

/// A pilot whose fire button the test holds and releases.
class TriggerController : public IPlayerController {
 public:
  Vector3 GetDirection() override { return Vector3(0); }
  bool GetButton1() override { return firing; }
  float GetSpeed() override { return 7; }
  bool firing = true;
};

/// A template with nothing but its name.
inline std::string Plain(const std::string& name) {
  return R"({"name": ")" + name + R"("})";
}

class BattleViewTest : public BundleTest {
 protected:
  BattleViewTest() : pools(*ConfigProvider::GetGameConfig()->PoolSetting) {
    RegisterPlatformComponents();
    RegisterUiComponents();
    ComponentTable::RegisterAll();
    ConfigProvider::GetGameConfig()->PoolSetting->DefaultPoolAmount = kPoolAmount;
    Registry::Hooks hooks;
    hooks.isLocalPlayer = [](View& view) {
      const auto ship = std::dynamic_pointer_cast<Player>(view.Model());
      return ship && ship->PlayerType == PlayerTypeEnum::LOCAL;
    };
    Registry::SetHooks(std::move(hooks));
  }
  ~BattleViewTest() override {
    AssetLoader::ClearPool();
    Registry::Clear();
    *ConfigProvider::GetGameConfig()->PoolSetting = pools;
    Registry::SetHooks({});
  }

  /// Serves each bundle from its entries and lists them all in the manifest.
  void PublishBundles(const std::vector<std::pair<std::string, Entries>>& bundles) {
    std::vector<std::pair<std::string, std::string>> made;
    for (const auto& [name, entries] : bundles) {
      std::string base = name.substr(0, name.find('.'));
      Entries placed;
      for (const auto& [asset, content] : entries)
        placed.emplace_back("Assets/Prefabs/" + base + "/" + asset, content);
      const std::string bytes = MakeBundle(placed);
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      Serve(lower, bytes);
      made.emplace_back(lower, bytes);
    }
    server.Start();
    std::vector<std::string> listed;
    for (const auto& [lower, bytes] : made)
      listed.push_back(Entry(lower.substr(0, lower.find('.')), lower, bytes));
    Publish(listed);
  }

  /// A ship of the battle with its stand-in view, registered like every ship.
  std::shared_ptr<Player> AddShip(const std::string& id, int32_t team, Vector3 position,
                                  std::shared_ptr<WeaponClass> weapon = nullptr) {
    auto ship = MakeShip(id, team, position, ShipStats(50, 50), std::move(weapon));
    SceneObject& object = scene.CreateObject(id);
    object.SetTag("Player");
    object.SetPosition(position);
    object.AddComponent<PlayerView>().Init(ship);
    Registry::Add(object);
    return ship;
  }

  static constexpr int kPoolAmount = 2;
  PoolManagerClass pools;
};

}  // namespace nimbrel::testing
