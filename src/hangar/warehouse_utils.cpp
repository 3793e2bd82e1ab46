/*
 * Switches the warehouse screen between its spaceship tab and its weapon tab. OnCreate files the
 * panels by name in a static map and starts both card loaders; SetActivePanel then hides
 * everything in that map and shows the three panels of the chosen tab. Since the map is static,
 * OnCreate must have run before a tab can be shown.
 */
#include "hangar/warehouse_utils.h"

#include "hangar/item_card_loader.h"

namespace nimbrel {
namespace {

void Activate(const std::map<std::string, Ref<SceneObject>>& panels, const char* name) {
  // A missing name or an empty reference is logged and passed over, so the tab's other panels
  // still appear.
  if (const auto found = panels.find(name); found != panels.end() && found->second) {
    found->second->SetActive(true);
  } else {
    WarehouseUtils::Log().w("No warehouse panel ", name);
  }
}

template <class Loader>
void InitLoader(const std::map<std::string, Ref<SceneObject>>& panels, const char* containerName) {
  const auto found = panels.find(containerName);
  if (found == panels.end() || !found->second) {
    WarehouseUtils::Log().w("No warehouse panel ", containerName);
    return;
  }
  // A panel that has no such loader is passed over without a warning.
  if (auto* loader = found->second->GetComponentInChildren<Loader>(true)) loader->Init();
}

}  // namespace

Logger& WarehouseUtils::Log() {
  static Logger log = Logger::Get("WarehouseUtils");
  return log;
}

// Holds no map until the first OnCreate, which lets SetActivePanel tell a screen not yet created
// from one without panels.
std::optional<std::map<std::string, Ref<SceneObject>>>& WarehouseUtils::warehouseUsedPanels() {
  static std::optional<std::map<std::string, Ref<SceneObject>>> panels;
  return panels;
}

void WarehouseUtils::OnCreate() {
  // Replaces the map of an earlier instance, so its panels are no longer found by name.
  auto& panels = warehouseUsedPanels().emplace();
  for (const auto& panel : warehousePanels) {
    if (!panel) continue;
    // A name given twice keeps its first panel, so that each tab switch finds one object.
    if (!panels.emplace(panel->Name(), panel).second) Log().w("Warehouse panel named twice: ", panel->Name());
  }
  InitLoader<LoadSpaceshipContent>(panels, "SpaceshipContainer");
  InitLoader<LoadWeaponContent>(panels, "WeaponContainer");
}

void WarehouseUtils::DisableAll() {
  // Reads the map without a check, so the caller must know that it exists, as SetActivePanel does.
  for (auto& [name, panel] : *warehouseUsedPanels())
    if (panel) panel->SetActive(false);
}

void WarehouseUtils::SetActivePanel(WarehousePanels activePanel) {
  auto& panels = warehouseUsedPanels();
  if (!panels) {
    Log().w("warehouseUsedPanels not set");
    return;
  }
  // Any other value leaves before DisableAll, so the tab on show stays as it is.
  if (activePanel != WarehousePanels::SpaceshipsPanel && activePanel != WarehousePanels::WeaponsPanel) return;
  DisableAll();
  if (activePanel == WarehousePanels::SpaceshipsPanel) {
    Activate(*panels, "SelectedShipsText");
    Activate(*panels, "WeaponsTabButtonText");
    Activate(*panels, "SpaceshipContainer");
  } else {
    Activate(*panels, "ShipsTabButtonText");
    Activate(*panels, "SelectedWeaponsText");
    Activate(*panels, "WeaponContainer");
  }
}

}  // namespace nimbrel
