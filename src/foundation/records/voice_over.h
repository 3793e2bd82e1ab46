/*
 * Names the voice-over clip files as compile-time constants and groups them into kinds of
 * announcement, each a Type text with the clips that may speak it. A constant is used twice
 * further on: once in AllClips and at least once in the kind it belongs to, while AllTypes points
 * at the kinds. The 59 clips fill 69 places in the kinds, since ten clips stand twice, and no clip
 * belongs to two kinds. All of it is constant, so readers share it without copying. A new clip
 * needs its constant, a place in AllClips and a place in a kind.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/records/enums.h"

namespace nimbrel {

/// The voice-over clips, by file name, and which clips may announce each kind of moment. The server
/// chooses the clip and names its file; the game plays what it is told and keeps this list for the
/// content and the server, which make and choose the clips.
namespace VoiceOver {

/// One kind of announcement and the clips that may speak it (a clip may stand twice, to be drawn more often).
struct MappedVoiceOversWithType {
  // Repeats work as weights. With an even draw over six entries, a clip that stands twice comes up
  // 2 times in 6 and a clip that stands once 1 time in 6, so removing a seeming duplicate changes
  // the odds. The views point at string literals, so copying the list copies no text.
  std::vector<std::string_view> VoiceOvers;
  // For every kind below, this text equals the name of its variable. Renaming the variable does
  // not change the text, so the two must be kept in step by hand.
  std::string_view Type;
};

// Each constant holds its own name followed by .mp3. The text must match the file exactly, because
// nothing here checks that the file exists. Being inline, a constant is one object shared by every
// source file that includes this header.
inline constexpr std::string_view PreparingForBattleFemale1 = "PreparingForBattleFemale1.mp3";
// Shares the PreparingForBattle kind with the clips before and after it, although its name starts
// differently.
inline constexpr std::string_view SpaceshipPreparingForTakeoffFemale1 =
    "SpaceshipPreparingForTakeoffFemale1.mp3";
inline constexpr std::string_view CommunicatingWithAlliesFemale1 = "CommunicatingWithAlliesFemale1.mp3";
// The next four clips are two phrases with one Female and one Male take each; together they make
// up ApproachingBattlefield.
inline constexpr std::string_view ApproachingBattlefieldFemale1 = "ApproachingBattlefieldFemale1.mp3";
inline constexpr std::string_view ApproachingBattlefieldMale1 = "ApproachingBattlefieldMale1.mp3";
inline constexpr std::string_view EnemyForcesApproachingFemale1 = "EnemyForcesApproachingFemale1.mp3";
inline constexpr std::string_view EnemyForcesApproachingMale1 = "EnemyForcesApproachingMale1.mp3";
// From here to SpaceshipCaughtFireMale2 the clips belong to EnemyAttacking, which covers three
// different phrases.
inline constexpr std::string_view EnemyAttackingMale1 = "EnemyAttackingMale1.mp3";
inline constexpr std::string_view EnemyAttackingFemale1 = "EnemyAttackingFemale1.mp3";
inline constexpr std::string_view INeedSupportNowMale1 = "INeedSupportNowMale1.mp3";
inline constexpr std::string_view INeedSupportNowFemale1 = "INeedSupportNowFemale1.mp3";
// This phrase has two different Male takes, so its kind lists each of them once instead of
// repeating a single one.
inline constexpr std::string_view SpaceshipCaughtFireFemale1 = "SpaceshipCaughtFireFemale1.mp3";
inline constexpr std::string_view SpaceshipCaughtFireMale1 = "SpaceshipCaughtFireMale1.mp3";
inline constexpr std::string_view SpaceshipCaughtFireMale2 = "SpaceshipCaughtFireMale2.mp3";
// BeaconUnderOurCommand and BeaconSecured are both spoken for PlayerControlsBeacon; the first has
// a second Male take and the second does not.
inline constexpr std::string_view BeaconUnderOurCommandFemale1 = "BeaconUnderOurCommandFemale1.mp3";
inline constexpr std::string_view BeaconUnderOurCommandMale1 = "BeaconUnderOurCommandMale1.mp3";
inline constexpr std::string_view BeaconUnderOurCommandMale2 = "BeaconUnderOurCommandMale2.mp3";
inline constexpr std::string_view BeaconSecuredFemale1 = "BeaconSecuredFemale1.mp3";
inline constexpr std::string_view BeaconSecuredMale1 = "BeaconSecuredMale1.mp3";
// Four phrases start here, through WeLostTheBeacon, and all of them serve EnemyControlsBeacon.
// Each has one Female and one Male take.
inline constexpr std::string_view BeaconIsControlledByTheEnemyFemale1 =
    "BeaconIsControlledByTheEnemyFemale1.mp3";
inline constexpr std::string_view BeaconIsControlledByTheEnemyMale1 = "BeaconIsControlledByTheEnemyMale1.mp3";
inline constexpr std::string_view EnemyControlledTheBeaconFemale1 = "EnemyControlledTheBeaconFemale1.mp3";
inline constexpr std::string_view EnemyControlledTheBeaconMale1 = "EnemyControlledTheBeaconMale1.mp3";
inline constexpr std::string_view WeLostControlOfTheBeaconFemale1 = "WeLostControlOfTheBeaconFemale1.mp3";
inline constexpr std::string_view WeLostControlOfTheBeaconMale1 = "WeLostControlOfTheBeaconMale1.mp3";
inline constexpr std::string_view WeLostTheBeaconFemale1 = "WeLostTheBeaconFemale1.mp3";
inline constexpr std::string_view WeLostTheBeaconMale1 = "WeLostTheBeaconMale1.mp3";
// The only phrase in the list with two Female and two Male takes, so its kind needs no repeats to
// balance them.
inline constexpr std::string_view IDestroyedEnemySpaceshipFemale1 = "IDestroyedEnemySpaceshipFemale1.mp3";
inline constexpr std::string_view IDestroyedEnemySpaceshipFemale2 = "IDestroyedEnemySpaceshipFemale2.mp3";
inline constexpr std::string_view IDestroyedEnemySpaceshipMale1 = "IDestroyedEnemySpaceshipMale1.mp3";
inline constexpr std::string_view IDestroyedEnemySpaceshipMale2 = "IDestroyedEnemySpaceshipMale2.mp3";
// Here SpaceShip has a capital second S, unlike Spaceship in the names above. Where file names are
// case-sensitive, changing it would name another file.
inline constexpr std::string_view EnemySpaceShipExplodedFemale1 = "EnemySpaceShipExplodedFemale1.mp3";
inline constexpr std::string_view EnemySpaceShipExplodedMale1 = "EnemySpaceShipExplodedMale1.mp3";
// From here to YouAreInTheFirstRankMale2 there are only Male takes, so the first-kill and
// kill-streak kinds have no Female clip to offer.
inline constexpr std::string_view FirstBloodMale1 = "FirstBloodMale1.mp3";
inline constexpr std::string_view FirstExplosionMale1 = "FirstExplosionMale1.mp3";
inline constexpr std::string_view FirstExplosionMale2 = "FirstExplosionMale2.mp3";
inline constexpr std::string_view FirstVictimMale1 = "FirstVictimMale1.mp3";
inline constexpr std::string_view FirstVictimMale2 = "FirstVictimMale2.mp3";
// This clip and the next three are each the sole entry of one kill-streak kind, for 2, 3, 4 and 5
// in that order.
inline constexpr std::string_view DoubleDestructionMale1 = "DoubleDestructionMale1.mp3";
inline constexpr std::string_view UltimateDemolitionMale1 = "UltimateDemolitionMale1.mp3";
inline constexpr std::string_view UnstoppableDeathMale1 = "UnstoppableDeathMale1.mp3";
inline constexpr std::string_view SwordOfStrengthMale1 = "SwordOfStrengthMale1.mp3";
inline constexpr std::string_view VaskarWardenMale1 = "VaskarWardenMale1.mp3";
inline constexpr std::string_view VaskarWardenMale2 = "VaskarWardenMale2.mp3";
inline constexpr std::string_view YouAreInTheFirstRankMale1 = "YouAreInTheFirstRankMale1.mp3";
inline constexpr std::string_view YouAreInTheFirstRankMale2 = "YouAreInTheFirstRankMale2.mp3";
// Filed under YouAreInTheFirstRank, not under a kind of its own: it supplies that kind's Female
// takes.
inline constexpr std::string_view YouAreInTheLeadFemale1 = "YouAreInTheLeadFemale1.mp3";
inline constexpr std::string_view YouAreInTheLeadFemale2 = "YouAreInTheLeadFemale2.mp3";
// The second rank is the only rank without a Female take.
inline constexpr std::string_view YouAreInTheSecondRankMale1 = "YouAreInTheSecondRankMale1.mp3";
inline constexpr std::string_view YouAreInTheSecondRankMale2 = "YouAreInTheSecondRankMale2.mp3";
inline constexpr std::string_view YouAreInTheThirdRankFemale1 = "YouAreInTheThirdRankFemale1.mp3";
inline constexpr std::string_view YouAreInTheThirdRankMale1 = "YouAreInTheThirdRankMale1.mp3";
inline constexpr std::string_view YouAreInTheThirdRankMale2 = "YouAreInTheThirdRankMale2.mp3";
inline constexpr std::string_view YouAreInTheFourthRankFemale1 = "YouAreInTheFourthRankFemale1.mp3";
inline constexpr std::string_view YouAreInTheFourthRankMale1 = "YouAreInTheFourthRankMale1.mp3";
inline constexpr std::string_view YouAreInTheFourthRankMale2 = "YouAreInTheFourthRankMale2.mp3";
inline constexpr std::string_view YouAreInTheFifthRankFemale1 = "YouAreInTheFifthRankFemale1.mp3";
inline constexpr std::string_view YouAreInTheFifthRankMale1 = "YouAreInTheFifthRankMale1.mp3";
// Last of the 59 constants. AllClips states its size by hand: one entry too many does not compile,
// but a size larger than the list fills the rest with empty names without any error. Change the
// list and the size together.
inline constexpr std::string_view YouAreInTheFifthRankMale2 = "YouAreInTheFifthRankMale2.mp3";

/// Every clip file, once each.
inline constexpr std::array<std::string_view, 59> AllClips = {
    PreparingForBattleFemale1,
    SpaceshipPreparingForTakeoffFemale1,
    CommunicatingWithAlliesFemale1,
    ApproachingBattlefieldFemale1,
    ApproachingBattlefieldMale1,
    EnemyForcesApproachingFemale1,
    EnemyForcesApproachingMale1,
    EnemyAttackingMale1,
    EnemyAttackingFemale1,
    INeedSupportNowMale1,
    INeedSupportNowFemale1,
    SpaceshipCaughtFireFemale1,
    SpaceshipCaughtFireMale1,
    SpaceshipCaughtFireMale2,
    BeaconUnderOurCommandFemale1,
    BeaconUnderOurCommandMale1,
    BeaconUnderOurCommandMale2,
    BeaconSecuredFemale1,
    BeaconSecuredMale1,
    BeaconIsControlledByTheEnemyFemale1,
    BeaconIsControlledByTheEnemyMale1,
    EnemyControlledTheBeaconFemale1,
    EnemyControlledTheBeaconMale1,
    WeLostControlOfTheBeaconFemale1,
    WeLostControlOfTheBeaconMale1,
    WeLostTheBeaconFemale1,
    WeLostTheBeaconMale1,
    IDestroyedEnemySpaceshipFemale1,
    IDestroyedEnemySpaceshipFemale2,
    IDestroyedEnemySpaceshipMale1,
    IDestroyedEnemySpaceshipMale2,
    EnemySpaceShipExplodedFemale1,
    EnemySpaceShipExplodedMale1,
    FirstBloodMale1,
    FirstExplosionMale1,
    FirstExplosionMale2,
    FirstVictimMale1,
    FirstVictimMale2,
    DoubleDestructionMale1,
    UltimateDemolitionMale1,
    UnstoppableDeathMale1,
    SwordOfStrengthMale1,
    VaskarWardenMale1,
    VaskarWardenMale2,
    YouAreInTheFirstRankMale1,
    YouAreInTheFirstRankMale2,
    YouAreInTheLeadFemale1,
    YouAreInTheLeadFemale2,
    YouAreInTheSecondRankMale1,
    YouAreInTheSecondRankMale2,
    YouAreInTheThirdRankFemale1,
    YouAreInTheThirdRankMale1,
    YouAreInTheThirdRankMale2,
    YouAreInTheFourthRankFemale1,
    YouAreInTheFourthRankMale1,
    YouAreInTheFourthRankMale2,
    YouAreInTheFifthRankFemale1,
    YouAreInTheFifthRankMale1,
    YouAreInTheFifthRankMale2,
};

// The kinds hold vectors, which allocate, so they are inline const and built at start-up, while
// the clip names can be constexpr. Here each of the three clips stands once, giving each 1 chance
// in 3 with an even draw.
inline const MappedVoiceOversWithType PreparingForBattle{
    {PreparingForBattleFemale1, SpaceshipPreparingForTakeoffFemale1, CommunicatingWithAlliesFemale1},
    "PreparingForBattle"};
// Six entries for four clips: each Male take stands twice and each Female take once. With an even
// draw either phrase comes up 3 times in 6, and a Male take 4 times in 6.
inline const MappedVoiceOversWithType ApproachingBattlefield{
    {ApproachingBattlefieldFemale1, ApproachingBattlefieldMale1, ApproachingBattlefieldMale1,
     EnemyForcesApproachingFemale1, EnemyForcesApproachingMale1, EnemyForcesApproachingMale1},
    "ApproachingBattlefield"};
// Nine entries for seven clips, three for each phrase, so the phrases stay equally likely. The
// first two phrases reach three by repeating the Male take, the fire phrase by its two separate
// Male takes. Adding a take to one phrase alone would tip the balance towards it.
inline const MappedVoiceOversWithType EnemyAttacking{
    {EnemyAttackingMale1, EnemyAttackingMale1, EnemyAttackingFemale1, INeedSupportNowMale1,
     INeedSupportNowMale1, INeedSupportNowFemale1, SpaceshipCaughtFireFemale1, SpaceshipCaughtFireMale1,
     SpaceshipCaughtFireMale2},
    "EnemyAttacking"};
// Six entries for five clips. Only BeaconSecuredMale1 is repeated, which brings its phrase to
// three entries, level with BeaconUnderOurCommand.
inline const MappedVoiceOversWithType PlayerControlsBeacon{
    {BeaconUnderOurCommandFemale1, BeaconUnderOurCommandMale1, BeaconUnderOurCommandMale2,
     BeaconSecuredFemale1, BeaconSecuredMale1, BeaconSecuredMale1},
    "PlayerControlsBeacon"};
// Twelve entries for eight clips: four phrases with three entries each, the Male take twice. An
// even draw gives each phrase 3 in 12 and a Male take 8 in 12.
inline const MappedVoiceOversWithType EnemyControlsBeacon{
    {BeaconIsControlledByTheEnemyFemale1, BeaconIsControlledByTheEnemyMale1,
     BeaconIsControlledByTheEnemyMale1, EnemyControlledTheBeaconFemale1, EnemyControlledTheBeaconMale1,
     EnemyControlledTheBeaconMale1, WeLostControlOfTheBeaconFemale1, WeLostControlOfTheBeaconMale1,
     WeLostControlOfTheBeaconMale1, WeLostTheBeaconFemale1, WeLostTheBeaconMale1, WeLostTheBeaconMale1},
    "EnemyControlsBeacon"};
// Seven entries for six clips. The first phrase has four entries and the second three, so they are
// drawn 4 to 3; Male takes fill four of the seven places.
inline const MappedVoiceOversWithType EnemySpaceShipDestroyed{
    {IDestroyedEnemySpaceshipFemale1, IDestroyedEnemySpaceshipFemale2, IDestroyedEnemySpaceshipMale1,
     IDestroyedEnemySpaceshipMale2, EnemySpaceShipExplodedFemale1, EnemySpaceShipExplodedMale1,
     EnemySpaceShipExplodedMale1},
    "EnemySpaceShipDestroyed"};
// Five clips, once each, from three phrases: FirstBlood has one take and the others two, so with
// an even draw it is heard 1 time in 5 and each of the others 2 in 5.
inline const MappedVoiceOversWithType FirstKill{
    {FirstBloodMale1, FirstExplosionMale1, FirstExplosionMale2, FirstVictimMale1, FirstVictimMale2},
    "FirstKill"};
// A single entry leaves nothing to choose, so this kind always gives the same clip; so do the next
// three. The braces around the clip are needed to make a list of one.
inline const MappedVoiceOversWithType KillStreaks2{{DoubleDestructionMale1}, "KillStreaks2"};
inline const MappedVoiceOversWithType KillStreaks3{{UltimateDemolitionMale1}, "KillStreaks3"};
inline const MappedVoiceOversWithType KillStreaks4{{UnstoppableDeathMale1}, "KillStreaks4"};
inline const MappedVoiceOversWithType KillStreaks5{{SwordOfStrengthMale1}, "KillStreaks5"};
// Takes over where KillStreaks5 ends, with two takes of one phrase. No kind exists for a streak of
// one.
inline const MappedVoiceOversWithType MoreThan5KillStreaks{{VaskarWardenMale1, VaskarWardenMale2},
                                                           "MoreThan5KillStreaks"};
// Two phrases with two takes each, so rank and lead wording are equally likely, as are Male and
// Female takes.
inline const MappedVoiceOversWithType YouAreInTheFirstRank{
    {YouAreInTheFirstRankMale1, YouAreInTheFirstRankMale2, YouAreInTheLeadFemale1, YouAreInTheLeadFemale2},
    "YouAreInTheFirstRank"};
// Two entries, each with an even chance.
inline const MappedVoiceOversWithType YouAreInTheSecondRank{
    {YouAreInTheSecondRankMale1, YouAreInTheSecondRankMale2}, "YouAreInTheSecondRank"};
// This rank and the two after it follow one pattern: one Female and two Male takes, each once, so
// a Male take comes up 2 times in 3.
inline const MappedVoiceOversWithType YouAreInTheThirdRank{
    {YouAreInTheThirdRankFemale1, YouAreInTheThirdRankMale1, YouAreInTheThirdRankMale2},
    "YouAreInTheThirdRank"};
inline const MappedVoiceOversWithType YouAreInTheFourthRank{
    {YouAreInTheFourthRankFemale1, YouAreInTheFourthRankMale1, YouAreInTheFourthRankMale2},
    "YouAreInTheFourthRank"};
// The lowest rank that has a kind. AllTypes below keeps pointers to these variables and states its
// size by hand, so a size larger than its list would leave null pointers at the end.
inline const MappedVoiceOversWithType YouAreInTheFifthRank{
    {YouAreInTheFifthRankFemale1, YouAreInTheFifthRankMale1, YouAreInTheFifthRankMale2},
    "YouAreInTheFifthRank"};

/// The seventeen kinds, in order.
inline const std::array<const MappedVoiceOversWithType*, 17> AllTypes = {&PreparingForBattle,
                                                                         &ApproachingBattlefield,
                                                                         &EnemyAttacking,
                                                                         &PlayerControlsBeacon,
                                                                         &EnemyControlsBeacon,
                                                                         &EnemySpaceShipDestroyed,
                                                                         &FirstKill,
                                                                         &KillStreaks2,
                                                                         &KillStreaks3,
                                                                         &KillStreaks4,
                                                                         &KillStreaks5,
                                                                         &MoreThan5KillStreaks,
                                                                         &YouAreInTheFirstRank,
                                                                         &YouAreInTheSecondRank,
                                                                         &YouAreInTheThirdRank,
                                                                         &YouAreInTheFourthRank,
                                                                         &YouAreInTheFifthRank};

}  // namespace VoiceOver
}  // namespace nimbrel
