/*
 * Fills a new template from the user's selected indexes; both configurations must be loaded first,
 * and `at` throws for an index outside its list.
 */
#include "battle/player_template.h"

#include "battle/weapon.h"
#include "foundation/config/game_config.h"

namespace nimbrel {

PlayerTemplate::PlayerTemplate() {
  const auto game = ConfigProvider::GetGameConfig();
  const auto user = ConfigProvider::GetUserConfig();
  Config = game->SpaceshipsContainer.at(static_cast<size_t>(user->SelectedSpaceshipIndex));
  weapon = std::make_shared<nimbrel::Weapon>(
      game->WeaponsContainer.at(static_cast<size_t>(user->SelectedWeaponIndex)));
}

}  // namespace nimbrel
