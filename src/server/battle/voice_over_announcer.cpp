/*
 * Turns a named moment of a battle into at most one queued voice line for the session's pilot.
 * `AddVoiceOver` installs `Announce` in the handler table; `Announce` picks a kind of line from
 * the moment, the user behind it and the pilot's own state, and `Speak` draws a clip of that kind
 * and sends it. Chatter passes through `MayChatter` first, which keeps its last times in the
 * session's battle. A moment with no matching branch or no kind is silent.
 */
#include "server/battle/voice_over_announcer.h"

#include <chrono>
#include <optional>
#include <string>

#include "foundation/records/server_records.h"
#include "foundation/records/voice_over.h"
#include "server/battle/server_battle.h"
#include "server/handler_table.h"
#include "server/secrets.h"
#include "server/server_clock.h"
#include "server/server_context.h"
#include "server/server_session.h"

namespace nimbrel::server {
namespace {

using VoiceOver::MappedVoiceOversWithType;

/// The same clip always has the same number, whichever battle speaks it.
int32_t ClipNumber(std::string_view clip) {
  // This is 32-bit FNV-1a, whose unsigned products wrap by design. The cast to `uint8_t` keeps the
  // number the same on platforms where `char` is signed and where it is not.
  uint32_t hash = 2166136261u;
  for (const char c : clip) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return static_cast<int32_t>(hash);
}

// A kind's number is its place in `AllTypes`, found by address: a copy of a kind would give -1,
// and reordering the list changes the numbers sent.
int32_t KindNumber(const MappedVoiceOversWithType& kind) {
  for (size_t at = 0; at < VoiceOver::AllTypes.size(); ++at)
    if (VoiceOver::AllTypes[at] == &kind) return static_cast<int32_t>(at);
  return -1;
}

// Streaks below 2 give null, which `Speak` takes as nothing to say; 6 and above share one kind.
const MappedVoiceOversWithType* StreakKind(int32_t streak) {
  switch (streak) {
    case 2:
      return &VoiceOver::KillStreaks2;
    case 3:
      return &VoiceOver::KillStreaks3;
    case 4:
      return &VoiceOver::KillStreaks4;
    case 5:
      return &VoiceOver::KillStreaks5;
    default:
      return streak > 5 ? &VoiceOver::MoreThan5KillStreaks : nullptr;
  }
}

const MappedVoiceOversWithType* RankKind(int32_t rank) {
  static const MappedVoiceOversWithType* const kRanks[] = {
      &VoiceOver::YouAreInTheFirstRank, &VoiceOver::YouAreInTheSecondRank, &VoiceOver::YouAreInTheThirdRank,
      &VoiceOver::YouAreInTheFourthRank, &VoiceOver::YouAreInTheFifthRank};
  return rank >= 1 && rank <= 5 ? kRanks[rank - 1] : nullptr;
}

// A null or empty kind sends nothing, so callers pass the result of `StreakKind` or `RankKind`
// unchecked.
void Speak(ServerSession& session, const MappedVoiceOversWithType* kind, VoiceOver::Priority priority) {
  if (!kind || kind->VoiceOvers.empty()) return;
  const std::string_view clip =
      kind->VoiceOvers[Secrets::RandomBelow(static_cast<uint32_t>(kind->VoiceOvers.size()))];
  auto line = std::make_shared<ResVoiceOverQueue>();
  line->hashID = ClipNumber(clip);
  line->hashType = KindNumber(*kind);
  line->trackName = std::string(clip);
  line->priority = priority;
  line->enablePitchChange = priority == VoiceOver::Priority::Low;
  session.Send(line);
}

/// Chatter is spoken at most once in `gap` seconds, and then only with `probability`.
bool MayChatter(ServerSession& session, std::optional<std::chrono::system_clock::time_point>& last, float gap,
                float probability) {
  const auto now = session.Context().clock.Now();
  if (last && now - *last < std::chrono::duration<float>(gap)) return false;
  // A probability of 0.25 becomes 250, so draws from 0 to 249 pass. A failed draw leaves `last`
  // alone, and the next moment may try again at once.
  if (Secrets::RandomBelow(1000) >= static_cast<uint32_t>(probability * 1000.0f)) return false;
  last = now;
  return true;
}

void Announce(ServerSession& session, const std::string& moment, const std::string& userId) {
  if (!session.battle) return;
  ServerBattle& battle = *session.battle;
  const BattleUser* pilot = battle.User(session.pilot.accountId);
  const BattleUser* user = battle.User(userId);
  // Both ids must belong to the battle, even for moments such as the start that do not use `user`
  // further.
  if (!pilot || !user) return;
  const bool mine = user == pilot;
  const VoiceOverClass& rules = *session.Context().config->VoiceOver;
  if (moment == "BattleStart") {
    Speak(session, &VoiceOver::ApproachingBattlefield, VoiceOver::Priority::High);
  } else if (moment == "FirstBlood") {
    Speak(session, &VoiceOver::FirstKill, VoiceOver::Priority::High);
  } else if (moment == "KillStreak" && mine) {
    // The count is read here, so the streak must already include the latest kill when this moment
    // is announced.
    Speak(session, StreakKind(user->KillingStreakCount), VoiceOver::Priority::High);
  } else if (moment == "Kill" && mine) {
    Speak(session, &VoiceOver::EnemySpaceShipDestroyed, VoiceOver::Priority::High);
  } else if (moment == "BeaconControlled" || moment == "BeaconLost") {
    // Both beacon moments share one timer, so a line for either holds back the other.
    if (!MayChatter(session, battle.lastBeaconLine, rules.MinTimeBetweenControllingTheBeacon,
                    rules.ProbabilityForControllingTheBeacon))
      return;
    Speak(session,
          user->teamId == pilot->teamId ? &VoiceOver::PlayerControlsBeacon : &VoiceOver::EnemyControlsBeacon,
          VoiceOver::Priority::Low);
  } else if (moment == "UnderAttack" && mine) {
    if (!MayChatter(session, battle.lastAttackLine, rules.MinTimeBetweenUnderAttack,
                    rules.ProbabilityForUnderAttack))
      return;
    Speak(session, &VoiceOver::EnemyAttacking, VoiceOver::Priority::Low);
  } else if (moment == "BattleWon" || moment == "BattleLost") {
    // The line follows the pilot's rank, not the win or loss, so ranks must be set before this
    // moment is announced.
    Speak(session, RankKind(pilot->Rank), VoiceOver::Priority::High);
  }
}

}  // namespace

void AddVoiceOver(HandlerTable& table) {
  table.announce = &Announce;
}

}  // namespace nimbrel::server
