#pragma once

#include <memory>

#include "foundation/collections/shared_slot.h"
#include "foundation/config/game_config.h"

namespace nimbrel {

/// The game and user configuration of one session, as the configuration provider hands them to any
/// thread (the transport's sender threads read the connection limits while the main thread takes a
/// push). Each is swapped whole, so a reader gets the old tree or the new one, never a mixture. It is
/// its own small object, apart from the session, so that a thread holding it for a moment never keeps
/// the session itself alive.
class SessionConfigs final : public ConfigSession {
 public:
  SessionConfigs(std::shared_ptr<GameConfigClass> game, std::shared_ptr<UserConfigClass> user)
      : game(std::move(game)), user(std::move(user)) {}

  std::shared_ptr<GameConfigClass> GetGameConfig() const override { return game.load(); }
  std::shared_ptr<UserConfigClass> GetUserConfig() const override { return user.load(); }
  void SetGameConfig(std::shared_ptr<GameConfigClass> config) { game.store(std::move(config)); }
  void SetUserConfig(std::shared_ptr<UserConfigClass> config) { user.store(std::move(config)); }

 private:
  SharedSlot<std::shared_ptr<GameConfigClass>> game;
  SharedSlot<std::shared_ptr<UserConfigClass>> user;
};

}  // namespace nimbrel
