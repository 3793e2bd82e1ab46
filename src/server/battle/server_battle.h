#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "foundation/config/battle_config.h"

namespace nimbrel::server {

class BattleRecording;
class HandlerTable;
class ServerSession;

/// One pilot's battle on the local server: the pilot in the first of two teams of five, the rest AI,
/// composed when the client joins and scored as the client reports hits, kills, captures and
/// pick-ups. Every change of score goes back as the battle's configuration; at the end the users are
/// ranked, the pilot is rewarded by rank and the AI level steps toward the pilot's skill.
struct ServerBattle {
  std::shared_ptr<BattleConfig> config;
  /// Player replies still to come before the battle starts.
  size_t playersToAnswer = 0;
  bool started = false;
  bool ended = false;
  bool firstBlood = true;
  /// The account's first battle: a lesson against three weak enemies, ended by the client's script.
  bool tutorial = false;
  /// The battle as the pilot's client lives it, from its scene to its scores.
  std::shared_ptr<BattleRecording> recording;
  /// When the last spoken beacon and under-attack lines were queued.
  std::optional<std::chrono::system_clock::time_point> lastBeaconLine;
  std::optional<std::chrono::system_clock::time_point> lastAttackLine;

  /// The user of that id, or null.
  BattleUser* User(const std::string& id) const;
};

/// Starts battles for the table's sessions, records each, and gives a pilot a recorded battle of
/// theirs to play again when asked (`ReqUserSessionDetails` with the session that flew it).
void AddBattleHandlers(HandlerTable& table);

}  // namespace nimbrel::server
