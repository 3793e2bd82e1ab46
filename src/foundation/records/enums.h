#pragma once
// Enumerations that records carry. Every enumeration travels as its 16-bit value, so the numbers are
// wire values and never change.

#include <cstdint>

namespace nimbrel {

/// The kinds of weapon a ship can carry or pick up in battle.
enum class WeaponType : int16_t {
  Vulcan = 0,
  SoloGun = 1,
  PlasmaBeam = 2,
  Laser = 3,
  PlasmaGun = 4,
  PlasmaBeamHeavy = 5,
  Seeker = 6,
};

/// The device's language numbering, used for the user's language setting and the device description.
enum class SystemLanguage : int16_t {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

/// Where a tutorial hint sits against the button it points at.
enum class UITutorialAlignments : int16_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

namespace VoiceOver {
/// The queue an announcement waits in: high-priority lines play on their own source and duck the low.
enum class Priority : int16_t {
  High = 0,
  Low = 1,
};
}  // namespace VoiceOver

}  // namespace nimbrel
