#pragma once

#include <memory>
#include <mutex>

#include "foundation/config/game_config.h"

namespace nimbrel {

/// The game and user configuration of one session, as the configuration provider hands them to any
/// thread (the transport's sender threads read the connection limits while the main thread takes a
/// push). Each is swapped whole under a lock held only for the swap, so a reader gets the old tree or
/// the new one, never a mixture. It is
/// its own small object, apart from the session, so that a thread holding it for a moment never keeps
/// the session itself alive.
class SessionConfigs final : public ConfigSession {
 public:
  SessionConfigs(std::shared_ptr<GameConfigClass> game, std::shared_ptr<UserConfigClass> user)
      : game(std::move(game)), user(std::move(user)) {}

  std::shared_ptr<GameConfigClass> GetGameConfig() const override {
    std::lock_guard guard(lock);
    return game;
  }
  std::shared_ptr<UserConfigClass> GetUserConfig() const override {
    std::lock_guard guard(lock);
    return user;
  }
  void SetGameConfig(std::shared_ptr<GameConfigClass> config) {
    std::lock_guard guard(lock);
    game.swap(config);
  }
  void SetUserConfig(std::shared_ptr<UserConfigClass> config) {
    std::lock_guard guard(lock);
    user.swap(config);
  }

 private:
  // The smart pointers' own atomic forms unlock a read without ordering it, which the race checker
  // rightly reports; a plain lock it follows.
  mutable std::mutex lock;
  std::shared_ptr<GameConfigClass> game;
  std::shared_ptr<UserConfigClass> user;
};

}  // namespace nimbrel
