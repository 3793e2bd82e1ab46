/*
 * Supplies the built-in lists of asset bundles and trims them to the names a given set contains.
 * BuiltIn fills both lists, and KeepListed filters each in place through Keep, which compares by
 * the short form that ListedName makes.
 */
#include "server/asset_catalogue.h"

#include <algorithm>
#include <cctype>

namespace nimbrel::server {

AssetCatalogue AssetCatalogue::BuiltIn() {
  AssetCatalogue catalogue;
  catalogue.allBundles = {
      "Hangar.prefab",
      "Interface002Hangar.prefab",
      "Interface003Warehouse.prefab",
      "Interface005Map.prefab",
      "Interface007HighScores.prefab",
      "Spaceships.prefab",
      "PlayerControlBoard.prefab",
      "Beacon.prefab",
      "PickableWeapon.prefab",
      "Shots.prefab",
      "ShotsSounds.wav",
      "Explosions.prefab",
      "BattleEffects.prefab",
      "HitEffects.prefab",
      "Skyboxes.mat",
      "GoogleAvatars.prefab",
      "VoiceOver",
      "MusicHangar1.mp3",
      "MusicHangar2.mp3",
      "MusicBattle1.mp3",
      "EnvironmentStation.prefab",
      "EnvironmentAsteroids.prefab",
  };
  // The sky, the deck and its effects, the selected ship, the hangar's interface and the warehouse.
  catalogue.hangarBundles = {
      "Skyboxes.mat",
      "Hangar.prefab",
      "Spaceships.prefab",
      "Interface002Hangar.prefab",
      "Interface003Warehouse.prefab",
  };
  return catalogue;
}

namespace {

/// "Spaceships.prefab" is listed as "spaceships".
std::string ListedName(const std::string& bundle) {
  // Cuts at the first point. Without one, find returns npos and substr keeps the whole name, so
  // "VoiceOver" becomes "voiceover".
  std::string base = bundle.substr(0, bundle.find('.'));
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return base;
}

// The names in `listed` must already be in ListedName's form: "Hangar.prefab" there would match
// nothing. Bundles that stay keep their order.
void Keep(std::vector<std::string>& bundles, const std::set<std::string>& listed) {
  std::erase_if(bundles,
                [&listed](const std::string& bundle) { return !listed.contains(ListedName(bundle)); });
}

}  // namespace

// Bundles removed here do not come back with a later, wider set, and an empty set clears both
// lists.
void AssetCatalogue::KeepListed(const std::set<std::string>& listed) {
  Keep(allBundles, listed);
  Keep(hangarBundles, listed);
}

}  // namespace nimbrel::server
