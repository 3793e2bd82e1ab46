#pragma once

#include <filesystem>
#include <optional>

#include "platform/device/games_service.h"
#include "platform/storage/sealer.h"

namespace nimbrel {

/// The games service of a desktop, which has none: one local player, always signed in when asked,
/// with no e-mail address and a picture of their own, and saved games sealed for this device in a
/// folder of the data directory, readable by the user alone. Answers come at once, inside the call.
class LocalGamesService : public GamesService {
 public:
  static constexpr int kAvatarSize = 96;

  /// Throws std::filesystem::filesystem_error when the folder cannot be made.
  LocalGamesService(std::filesystem::path folder, Sealer sealer);

  void Authenticate(std::function<void(bool success)> done) override;
  bool IsAuthenticated() const override { return authenticated; }
  std::string PlayerEmail() const override { return {}; }
  std::string AvatarUrl() const override { return {}; }
  const Image* Avatar() const override { return authenticated ? &avatar : nullptr; }

  void OpenSavedGame(const std::string& name,
                     std::function<void(bool success, SavedGame game)> done) override;
  void ReadSavedGame(const SavedGame& game,
                     std::function<void(bool success, std::vector<uint8_t> bytes)> done) override;
  void CommitSavedGame(const SavedGame& game, std::vector<uint8_t> bytes,
                       std::function<void(bool success)> done) override;
  void DeleteSavedGame(const SavedGame& game) override;

  /// Where a saved game is kept.
  std::filesystem::path PathOf(const std::string& name) const;

 private:
  std::filesystem::path folder;
  Sealer sealer;
  bool authenticated = false;
  Image avatar;
};

}  // namespace nimbrel
