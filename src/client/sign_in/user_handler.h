#pragma once

#include <memory>
#include <string>

#include "client/routing/message_handler.h"
#include "foundation/log/logger.h"
#include "foundation/records/server_records.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace nimbrel {

/// Carries the account and the session's state through the server's conversation. When the server opens
/// sign-in it signs in with the stored account, or registers a new one, directly or through the games
/// service's saved game; it takes the three configuration pushes (game, user, battle) and answers each,
/// with the failure's text when one cannot be taken; it runs the username change, echoes the server's
/// watchdog, and obeys the server's restart, screenshot and replay requests. A sign-in refused because
/// the account is not good leads to a new registration, which replaces the stored account; any other
/// failed sign-in keeps the account and restarts the game, which signs in with it again.
class UserHandler : public MessageHandler {
 public:
  /// The games service's saved game that holds the account.
  static constexpr const char* kSavedGameName = "UserDataFileproduction";

  explicit UserHandler(std::shared_ptr<GameConfigClass> config);

  void Handle(MessageResponse& res) override;

 private:
  void HandleStartSignIn(GameInstance& session, const ResUserStartSignIn& msg);
  void HandleRegister(GameInstance& session, const ResUserRegister& msg);
  void HandleSignIn(GameInstance& session, const ResUserSignIn& msg);
  void HandleSetGameConfig(GameInstance& session, const ResUserSetGameConfig& msg);
  void HandleSetUserConfig(GameInstance& session, const ResUserSetUserConfig& msg);
  void HandleSetBattleConfig(GameInstance& session, const ResUserSetBattleConfig& msg);
  void HandleSetUsernameStart(GameInstance& session);
  void HandleSetUsernameResult(const ResUserSetUsernameResult& msg);
  void HandleSessionDetails(const ResUserSessionDetails& msg);

  void SignIn(GameInstance& session, const std::string& userEmail);
  void Register(GameInstance& session, const std::string& userEmail);
  void OnDataRead(bool success, const std::string& email, const std::string& id, const std::string& password);
  void CheckStatsChanged(GameInstance& session, const UserConfigClass& next);
  /// Refuses a push that carries no record, or one in which a nested record is missing.
  void RequireWhole(const MessageBase* pushed, const char* name);

  Logger Log = Logger::Get("UserHandler");
  Ref<Component> UsernameErrorMsg;
};

}  // namespace nimbrel
