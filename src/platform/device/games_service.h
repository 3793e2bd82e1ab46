#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/image.h"

namespace nimbrel {

/// A saved game opened through the games service.
struct SavedGame {
  std::string name;
};

/// The games service of the platform: the signed-in player, their avatar, and the saved games kept
/// for them, in which the game keeps its account so that another installation finds it again. Every
/// answer comes on the main thread.
class GamesService {
 public:
  virtual ~GamesService() = default;

  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string PlayerEmail() const = 0;
  virtual std::string AvatarUrl() const = 0;
  /// The player's picture once the service has it; nothing before.
  virtual const Image* Avatar() const = 0;

  /// Fails while the player is not signed in.
  virtual void OpenSavedGame(const std::string& name,
                             std::function<void(bool success, SavedGame game)> done) = 0;
  /// An empty saved game reads as no bytes.
  virtual void ReadSavedGame(const SavedGame& game,
                             std::function<void(bool success, std::vector<uint8_t> bytes)> done) = 0;
  virtual void CommitSavedGame(const SavedGame& game, std::vector<uint8_t> bytes,
                               std::function<void(bool success)> done) = 0;
  virtual void DeleteSavedGame(const SavedGame& game) = 0;
};

}  // namespace nimbrel
