#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/log/logger.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

enum class WarehousePanels : int32_t { SpaceshipsPanel = 0, WeaponsPanel = 1 };

/// The warehouse screen's two tabs. At its creation it files its panels by name and builds both
/// carousels; a tab is shown by activating its selected caption, the other tab's button caption and
/// its card container, after deactivating every filed panel. The tab buttons call the two methods.
class WarehouseUtils : public Component {
 public:
  std::vector<Ref<SceneObject>> warehousePanels;

  static Logger& Log();
  static void SetActivePanel(WarehousePanels activePanel);
  /// The two tab buttons.
  void ShowSpaceshipsPanel() { SetActivePanel(WarehousePanels::SpaceshipsPanel); }
  void ShowWeaponsPanel() { SetActivePanel(WarehousePanels::WeaponsPanel); }

  NIMBREL_COMPONENT(WarehouseUtils, Component, warehousePanels)
  NIMBREL_METHODS(ShowSpaceshipsPanel, ShowWeaponsPanel)

 protected:
  void OnCreate() override;

 private:
  static void DisableAll();
  static std::optional<std::map<std::string, Ref<SceneObject>>>& warehouseUsedPanels();
};

}  // namespace nimbrel
