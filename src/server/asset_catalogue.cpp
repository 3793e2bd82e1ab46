#include "server/asset_catalogue.h"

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

}  // namespace nimbrel::server
