#pragma once

#include "client/routing/message_local_handler.h"
#include "foundation/records/client_records.h"

namespace nimbrel {

class GameInstance;

/// Keeps the battle's score table up to date with every hit this client reports, before the report
/// leaves: the shooter gains the battle type's hit points and the target loses as many, not below
/// zero unless the battle allows it.
class BattlesLocalHandler : public MessageLocalHandler {
 public:
  void Handle(MessageLocalRequest& req) override;

 private:
  void HandleReqBattlePlayerShot(GameInstance& session, const ReqBattlePlayerShot& message);
};

}  // namespace nimbrel
