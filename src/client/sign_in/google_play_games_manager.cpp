/*
 * Signs the player in to the games service on construction and keeps an account, an id and a
 * password, in a named saved game. Reads asked for before the sign-in has answered wait on its
 * event; writes are dropped unless the player is signed in. Reading and writing share one open
 * step, then part into LoadData and SaveData. The service answers through callbacks that may come
 * late, so each first checks a weak token that expires with the manager. The avatar is polled for
 * by a frame task and cached once found.
 */
#include "client/sign_in/google_play_games_manager.h"

#include "client/host/client_hooks.h"
#include "client/host/instance.h"
#include "client/sign_in/google_user_data.h"

namespace nimbrel {

GooglePlayGamesManager::GooglePlayGamesManager(std::shared_ptr<GamesService> games)
    : games(std::move(games)) {
  Signin();
}

std::string GooglePlayGamesManager::Email() const {
  return games ? games->PlayerEmail() : std::string();
}

void GooglePlayGamesManager::AnswerFailure(const OnDataRead& callback) const {
  if (callback) callback(false, Email(), {}, {});
}

void GooglePlayGamesManager::Signin() {
  if (!games) {
    signInFailed = true;
    Log.w("There is no games service on this device");
    return;
  }
  // Already signed in, the event is not raised, and reads go straight to the service.
  if (games->IsAuthenticated()) return;
  std::weak_ptr<bool> weak = alive;
  games->Authenticate([this, weak](bool success) {
    if (weak.expired()) return;
    if (!success) {
      Log.d("Failed to Authenticate.");
      signInFailed = true;
      // Reads waiting for the sign-in answer now, with failure, instead of waiting for ever.
      OnGoogleSginIn.Raise(false);
      return;
    }
    StartAvatarTask({});
    OnGoogleSginIn.Raise(true);
    Log.d("AvatarUrl: ", games->AvatarUrl(), " email:", games->PlayerEmail());
  });
}

void GooglePlayGamesManager::WriteToGoogle(const std::string& fileName, const std::string& id,
                                           const std::string& password) {
  if (!games || !games->IsAuthenticated()) return;
  std::vector<uint8_t> data = GoogleUserData{id, password}.ToBytes();
  Log.d("Writing the account to the saved game ", fileName);
  OpenSavedGame(fileName, false, {}, std::move(data));
}

void GooglePlayGamesManager::ReadFromGoogle(const std::string& fileName, OnDataRead onDataRead) {
  if (games && games->IsAuthenticated()) {
    Log.d("User is authenticated with email: ", games->PlayerEmail());
    Read(fileName, std::move(onDataRead));
    return;
  }
  // The failure has been recorded and no answer is pending, so a listener added now could wait in
  // vain; the caller is answered at once.
  if (signInFailed) {
    Log.d("OnGoogleSginIn cb is ", false, " email: ", Email());
    AnswerFailure(onDataRead);
    return;
  }
  std::weak_ptr<bool> weak = alive;
  OnGoogleSginIn.Add([this, weak, fileName, onDataRead](bool signedIn) {
    if (weak.expired()) return;
    Log.d("OnGoogleSginIn cb is ", signedIn, " email: ", Email());
    if (signedIn) {
      Read(fileName, onDataRead);
    } else {
      AnswerFailure(onDataRead);
    }
  });
}

void GooglePlayGamesManager::Read(const std::string& fileName, OnDataRead onDataRead) {
  Log.d("About to read from google On: ", fileName);
  OpenSavedGame(fileName, true, std::move(onDataRead), {});
}

// The reading flag picks the branch once the game is open, and the caller leaves the other
// branch's argument empty. A failed open is answered to a reader but only logged for a writer.
void GooglePlayGamesManager::OpenSavedGame(const std::string& filename, bool reading, OnDataRead onDataRead,
                                           std::vector<uint8_t> data) {
  _filename = filename;
  std::weak_ptr<bool> weak = alive;
  // Each open completes as what it was started for, whatever is started while it is pending.
  games->OpenSavedGame(filename, [this, weak, filename, reading, onDataRead = std::move(onDataRead),
                                  data = std::move(data)](bool success, const SavedGame& game) {
    if (weak.expired()) return;
    if (!success) {
      Log.w("Cannot OpenSavedGame of name: ", filename);
      if (reading) AnswerFailure(onDataRead);
      return;
    }
    if (reading) {
      LoadData(game, onDataRead);
    } else {
      SaveData(game, data);
    }
  });
}

void GooglePlayGamesManager::SaveData(const SavedGame& game, std::vector<uint8_t> data) {
  // Logged before the move below, after which the size can no longer be relied on.
  Log.d("Enter SaveData(): ", data.size());
  std::weak_ptr<bool> weak = alive;
  games->CommitSavedGame(game, std::move(data), [this, weak](bool success) {
    if (weak.expired()) return;
    if (success) {
      Log.d("Success to write data into google cloud");
    } else {
      Log.w("Failed to Write Data into google cloud");
    }
  });
}

void GooglePlayGamesManager::LoadData(const SavedGame& game, const OnDataRead& callback) {
  std::weak_ptr<bool> weak = alive;
  games->ReadSavedGame(game, [this, weak, callback](bool success, std::vector<uint8_t> bytes) {
    if (weak.expired()) return;
    if (!success) {
      Log.w("Faild to Load data from google cloud");
      AnswerFailure(callback);
      return;
    }
    GoogleUserData account;
    // A saved game with no bytes is a success with a default account, while bytes that do not
    // parse are a failure. The caller can so tell a game that was never written from one that
    // cannot be read.
    if (bytes.empty()) {
      Log.d("there is no data");
    } else {
      Log.d("Data exists");
      const auto read = GoogleUserData::FromBytes(bytes);
      if (!read) {
        Log.w("The saved game does not hold an account");
        AnswerFailure(callback);
        return;
      }
      account = *read;
    }
    if (callback) callback(true, Email(), account.UserId, account.UserPassword);
  });
}

void GooglePlayGamesManager::DeleteGameData(const std::string& filename,
                                            std::function<void(bool success)> done) {
  if (!games) {
    if (done) done(false);
    return;
  }
  if (games->IsAuthenticated()) {
    Delete(filename, std::move(done));
    return;
  }
  // Not signed in, a deletion tries its own authentication, even after the one in Signin failed.
  // The result goes to done alone: it neither changes signInFailed nor raises OnGoogleSginIn.
  std::weak_ptr<bool> weak = alive;
  games->Authenticate([this, weak, filename, done](bool success) {
    if (weak.expired()) return;
    if (success) {
      Delete(filename, done);
    } else if (done) {
      done(false);
    }
  });
}

void GooglePlayGamesManager::Delete(const std::string& filename, std::function<void(bool success)> done) {
  std::weak_ptr<bool> weak = alive;
  // The service deletes an opened game, not a name, so the file is opened first.
  games->OpenSavedGame(filename, [this, weak, done = std::move(done)](bool success, const SavedGame& game) {
    if (weak.expired()) return;
    if (!success) {
      Log.w("Failed to Delete GameData");
      if (done) done(false);
      return;
    }
    Log.d("GameData Deleted successfully");
    games->DeleteSavedGame(game);
    if (done) done(true);
  });
}

void GooglePlayGamesManager::GetPlayerAvatar(AvatarDone done) {
  // Once cached, the picture is handed over before this call returns and is not fetched again;
  // otherwise done waits for the task.
  if (userAvatar) {
    if (done) done(userAvatar);
    return;
  }
  StartAvatarTask(std::move(done));
}

void GooglePlayGamesManager::StartAvatarTask(AvatarDone done) {
  Instance* host = Instance::GetInstance();
  if (!host) return;
  host->StartTask(AvatarTask(alive, this, std::move(done)));
}

// Static, with the manager as a bare pointer, because the task may outlive it: after each wait the
// token is checked before self is touched. The number of tries has no limit; the loop ends with a
// picture or with the manager.
Task GooglePlayGamesManager::AvatarTask(std::weak_ptr<bool> alive, GooglePlayGamesManager* self,
                                        AvatarDone done) {
  for (;;) {
    if (alive.expired()) co_return;
    const Image* picture = self->games ? self->games->Avatar() : nullptr;
    if (picture && !picture->Empty()) {
      // For a picture 96 wide and 64 high, the cut gets 64, 96, 32, 48 and 32 after the picture.
      const int width = picture->width, height = picture->height;
      const auto hooks = ClientHooks::Current();
      // The map shows the square picture when there is nothing to cut it with.
      self->userAvatar = std::make_shared<const Image>(
          hooks->cropToCircle
              ? hooks->cropToCircle(*picture, height, width, height / 2, width / 2, height / 2)
              : *picture);
      if (done) done(self->userAvatar);
      co_return;
    }
    NextFrame frame;
    co_await frame;
  }
}

}  // namespace nimbrel
