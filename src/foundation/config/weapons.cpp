/*
 * Turns a compile-time table of tuning rows into the weapon records that the game shares. The
 * first call of Template runs BuildTable, which has MakeWeapon build a shot and a weapon from each
 * row and files the weapon under its key. Later calls return that same map, so a change to a
 * record is seen by everyone who holds it.
 */
#include "foundation/config/weapons.h"

#include <array>

namespace nimbrel {

namespace {

// What each weapon changes from the record defaults, its shot's stats included.
struct WeaponRow {
  // The rows below are filled by position, so the order of these fields is part of the table:
  // swapping two neighbouring floats still compiles and quietly exchanges their values.
  WeaponType name;
  WeaponTypeClass type;
  const char* displayName;
  float timeBetweenShots;
  float fireCapcityLostPerShot;
  float fireMaxCapacity;
  float shotsRecoveredPerSecond;
  int32_t cost;
  int32_t trophyLevel;
  WeaponTypeClass shotType;
  float damage;
  float speed;
  float lifeTime;
  float hitDuration;
  float shotScaleMin;
  float shotScaleMax;
};

// A beam allows a shot every frame at 60 frames a second: a held beam is a stream of cheap shots.
constexpr std::array kWeaponRows = {
    WeaponRow{WeaponType::Vulcan, WeaponTypeClass::Projectile, "F-400 Mini-gun", 0.3f, 3.0f, 100.0f, 0.75f,
              50, 0, WeaponTypeClass::Projectile, 3.0f, 120.0f, 3.0f, 1.0f, 0.7f, 1.3f},
    WeaponRow{WeaponType::SoloGun, WeaponTypeClass::Projectile, "Photon Blaster", 0.35f, 3.0f, 110.0f, 1.0f,
              3000, 400, WeaponTypeClass::Projectile, 3.0f, 130.0f, 3.0f, 1.0f, 0.8f, 1.2f},
    WeaponRow{WeaponType::PlasmaBeam, WeaponTypeClass::Beam, "Plasma Beam", 0.0167f, 0.13f, 120.0f, 0.1f,
              12000, 560, WeaponTypeClass::Beam, 0.22f, 100.0f, 5.0f, 1.5f, 0.7f, 1.3f},
    WeaponRow{WeaponType::Laser, WeaponTypeClass::Projectile, "Laser", 0.1f, 0.9f, 130.0f, 1.0f, 32000, 720,
              WeaponTypeClass::Projectile, 1.6f, 200.0f, 5.0f, 1.0f, 3.0f, 4.0f},
    WeaponRow{WeaponType::PlasmaGun, WeaponTypeClass::Projectile, "Plasma Gun", 0.2f, 1.9f, 140.0f, 1.0f,
              68000, 880, WeaponTypeClass::Projectile, 3.5f, 150.0f, 5.0f, 1.5f, 4.8f, 5.2f},
    WeaponRow{WeaponType::PlasmaBeamHeavy, WeaponTypeClass::Beam, "Heavy Plasma", 0.0167f, 0.15f, 90.0f, 0.5f,
              128000, 1040, WeaponTypeClass::Beam, 0.3f, 100.0f, 5.0f, 1.5f, 0.8f, 1.2f},
    WeaponRow{WeaponType::Seeker, WeaponTypeClass::Projectile, "Reaper", 0.4f, 3.6f, 150.0f, 2.0f, 200000,
              1200, WeaponTypeClass::Projectile, 8.0f, 100.0f, 5.0f, 1.0f, 0.8f, 1.2f},
};

std::shared_ptr<WeaponClass> MakeWeapon(const WeaponRow& row) {
  auto shot = std::make_shared<ShotClass>();
  shot->Name = row.name;
  shot->Type = row.shotType;
  shot->Damage = row.damage;
  shot->Speed = row.speed;
  shot->LifeTime = row.lifeTime;
  shot->HitDuration = row.hitDuration;
  shot->ShotScaleMin = row.shotScaleMin;
  shot->ShotScaleMax = row.shotScaleMax;

  auto weapon = std::make_shared<WeaponClass>();
  weapon->Name = row.name;
  weapon->Type = row.type;
  weapon->DisplayName = row.displayName;
  weapon->TimeBetweenShots = row.timeBetweenShots;
  weapon->FireCapcityLostPerShot = row.fireCapcityLostPerShot;
  weapon->FireMaxCapacity = row.fireMaxCapacity;
  weapon->ShotsRecoveredPerSecond = row.shotsRecoveredPerSecond;
  weapon->Cost = row.cost;
  weapon->TrophyLevel = row.trophyLevel;
  // The weapon takes over the only reference to its shot, so the shot's fields are set before this
  // point; the local pointer is null afterwards.
  weapon->Shot = std::move(shot);
  return weapon;
}

Weapons::Table BuildTable() {
  Weapons::Table table;
  // emplace keeps the first entry for a key, so a second row with the same weapon would be dropped
  // without an error.
  for (const WeaponRow& row : kWeaponRows) table.emplace(row.name, MakeWeapon(row));
  return table;
}

}  // namespace

const Weapons::Table& Weapons::Template() {
  // The language runs this initialiser once, even when several threads arrive together.
  static const Table table = BuildTable();
  return table;
}

}  // namespace nimbrel
