#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/log/logger.h"
#include "platform/core/event.h"
#include "platform/core/image.h"
#include "platform/device/games_service.h"
#include "platform/scene/task.h"

namespace nimbrel {

/// Keeps the account in the player's saved game of the games service, so that a reinstalled game, or
/// the same player on another device, finds it again: it signs the player in, reads, writes and deletes
/// the saved game that holds the id and password, and gives the player's avatar cut to a circle. The
/// session makes one only when the games sign-in is switched on. Every answer of the service comes on
/// the main thread, and so does every answer of this class. A read always answers: a saved game that
/// cannot be opened, loaded or understood, like a failed sign-in, answers with failure rather than with
/// an empty account, which would have a new account registered over the player's own.
class GooglePlayGamesManager {
 public:
  /// success, the player's e-mail address, the account's id and password.
  using OnDataRead = std::function<void(bool success, const std::string& email, const std::string& id,
                                        const std::string& password)>;
  using AvatarDone = std::function<void(const std::shared_ptr<const Image>& avatar)>;

  /// Signs the player in at once.
  explicit GooglePlayGamesManager(std::shared_ptr<GamesService> games);
  ~GooglePlayGamesManager() = default;
  GooglePlayGamesManager(const GooglePlayGamesManager&) = delete;
  GooglePlayGamesManager& operator=(const GooglePlayGamesManager&) = delete;

  /// Stores the account in the saved game; a player who is not signed in stores nothing.
  void WriteToGoogle(const std::string& fileName, const std::string& id, const std::string& password);
  /// Reads the account, after the sign-in when that has not completed yet; `onDataRead` is called once.
  void ReadFromGoogle(const std::string& fileName, OnDataRead onDataRead);
  void DeleteGameData(const std::string& filename, std::function<void(bool success)> done);
  /// The circular avatar: at once when it has been cut, else once the service has the picture.
  void GetPlayerAvatar(AvatarDone done);

  /// Raised with true when the sign-in succeeds, and with false when it fails.
  Event<bool> OnGoogleSginIn;

 private:
  void Signin();
  void Read(const std::string& fileName, OnDataRead onDataRead);
  void OpenSavedGame(const std::string& filename, bool reading, OnDataRead onDataRead,
                     std::vector<uint8_t> data);
  void SaveData(const SavedGame& game, std::vector<uint8_t> data);
  void LoadData(const SavedGame& game, const OnDataRead& callback);
  void Delete(const std::string& filename, std::function<void(bool success)> done);
  void StartAvatarTask(AvatarDone done);
  static Task AvatarTask(std::weak_ptr<bool> alive, GooglePlayGamesManager* self, AvatarDone done);
  void AnswerFailure(const OnDataRead& callback) const;
  std::string Email() const;

  Logger Log = Logger::Get("GooglePlayGamesManager");
  std::shared_ptr<GamesService> games;
  /// Callbacks given to the service hold this weakly, so that none reaches a manager that is gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  std::shared_ptr<const Image> userAvatar;
  std::string _filename;
  bool signInFailed = false;
};

}  // namespace nimbrel
