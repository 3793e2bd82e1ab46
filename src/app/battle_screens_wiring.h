#pragma once

namespace nimbrel {

/// Connects the battle's set-up, the lessons and the factories to the screens built beside them: the
/// heads-up display with its trackers and help, the pre-battle map, the intro, the effect pools and
/// the beacon and weapon reports. Called once at start, with the other hooks.
void InstallBattleScreenHooks();

}  // namespace nimbrel
