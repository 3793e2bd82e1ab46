#include "hangar/assets_local_handler.h"

#include <functional>
#include <unordered_map>

#include "client/session/game_instance.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/scene/registry.h"
#include "hangar/hangar_hooks.h"
#include "hangar/warehouse_utils.h"
#include "platform/scene/scene.h"
#include "ui/ui_utils.h"

namespace nimbrel {

void AssetsLocalHandler::Handle(MessageLocalRequest& req) {
  if (const auto* event = req.As<ReqDesignEvent>()) HandleReqDesignEvent(req, event->name);
}

void AssetsLocalHandler::HandleReqDesignEvent(MessageLocalRequest& req, const std::string& name) {
  GameInstance& session = req.GameInstance;
  if (name == "PointerClick_WarehouseButton") {
    WarehouseUtils::SetActivePanel(WarehousePanels::SpaceshipsPanel);
    HandlePointerClick_WarehouseButton();
  } else if (name == "PointerClick_WarehouseCloseButton") {
    LoadSelectedSpaceship(session);
    HandlePointerClick_WarehouseCloseButton(req);
  } else if (name == "PointerClick_ConfirmationCancle" || name == "PointerClick_ConfirmationOk") {
    UIUtils::SetUIPositionElement("ConfirmationMessagePanel", InvisiblePosition);
  } else if (name == "PointerClick_SettingsButton") {
    UIUtils::SetUIPositionElement("SettingsDialogPanel", Vector3(0.0f));
    const auto game = session.GameConfig();
    const auto user = session.UserConfig();
    const auto& rule = *game->ChangeUsernameConfig;
    if (rule.EnableChangeUsername && user->UsernameChangedTimes >= rule.AllowedChangeTimes) {
      SceneObject* link = Registry::GetStaticGameObject("ChangeUsername");
      if (!link) throw std::runtime_error("No object registered as ChangeUsername");
      link->SetActive(false);
    }
  } else if (name == "ConfirmCloseGame") {
    if (Registry::CheckAllPopupClosed(session)) {
      const auto& hooks = HangarHooks::Current();
      if (session.GameConfig()->EscapeButtonConfig->IsExit) {
        if (hooks.quit) hooks.quit();
      } else if (hooks.moveToBackground) {
        hooks.moveToBackground();
      }
    } else {
      Registry::DisableAllPopups(session);
    }
  }
}

void AssetsLocalHandler::HandlePointerClick_WarehouseButton() {
  UIUtils::SetUIPositionElement("Interface002HangarPanel", InvisiblePosition);
  UIUtils::SetUIPositionElement("Interface003WarehousePanel", Vector3(0.0f));
}

void AssetsLocalHandler::HandlePointerClick_WarehouseCloseButton(MessageLocalRequest& req) {
  UIUtils::SetUIPositionElement("Interface002HangarPanel", Vector3(0.0f));
  auto result = std::make_shared<ReqAssetSetActiveResult>();
  result->id = "Hangar";
  req.GameInstance.Send(result, ProtocolType::Tcp);
  UIUtils::SetUIPositionElement("Interface003WarehousePanel", InvisiblePosition);
}

void AssetsLocalHandler::LoadSelectedSpaceship(GameInstance& gameInstance) {
  const auto game = gameInstance.GameConfig();
  const int32_t index = gameInstance.UserConfig()->SelectedSpaceshipIndex;
  if (index < 0 || static_cast<size_t>(index) >= game->SpaceshipsContainer.size() ||
      !game->SpaceshipsContainer[static_cast<size_t>(index)])
    throw std::out_of_range("The selected spaceship " + std::to_string(index) + " is not configured");
  const std::string asset = game->SpaceshipsContainer[static_cast<size_t>(index)]->Name + ".prefab";
  if (const Ref<SceneObject> ship = Registry::HangarSpaceship(); ship) Scene::Current().DestroyNow(*ship);

  auto create = std::make_shared<ResAssetsCreate>();
  create->id = "Spaceship";
  auto entry = std::make_shared<ResAssetCreate>();
  entry->name = "HangarSpaceship" + std::to_string(index);
  entry->type = "Spaceship";
  entry->tag = "HangarSpaceship";
  entry->assetBundle = "Spaceships.prefab";
  entry->asset = asset;
  create->assets.push_back(entry);
  MessageResponse response(gameInstance, create);
  gameInstance.Route(response);
}

}  // namespace nimbrel
