#pragma once

#include "foundation/records/message_base.h"

namespace nimbrel {

/// One rank's reward in a battle type's list. The rewards are the server's business; the client
/// carries them with the battle types.
struct Rewards : Config<Rewards, MsgType::Rewards> {
  uint16_t RewardedGoldsRank = 0;
  uint16_t RewardedEnergyCubesRank = 0;
  int32_t RewardedTrophiesRank = 0;
  NIMBREL_FIELDS(RewardedGoldsRank, RewardedEnergyCubesRank, RewardedTrophiesRank)
};

// X(record) for every record of this file.
#define NIMBREL_FOUNDATION_CONFIG_RECORDS(X) X(Rewards)

}  // namespace nimbrel
