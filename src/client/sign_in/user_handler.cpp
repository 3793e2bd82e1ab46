#include "client/sign_in/user_handler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "client/device/user_system_info_source.h"
#include "client/host/client_hooks.h"
#include "client/host/instance.h"
#include "client/routing/error_text.h"
#include "client/session/game_instance.h"
#include "client/sign_in/stored_account.h"
#include "foundation/records/client_records.h"
#include "foundation/scene/registry.h"
#include "foundation/serialization/serialization.h"

namespace nimbrel {
namespace {

constexpr const char* kSignInFailedTitle = "Sign In Failed";
constexpr const char* kSignInFailedText = "Please sign in using a google play account.";
constexpr const char* kUsernameMessage = "SelectUsernameErrorMsg";
constexpr const char* kNameField = "NameField";
/// The AI level travels to analytics in hundredths.
constexpr float kAiLevelScale = 100.0f;
/// Two AI levels closer than this share of the larger are the same level.
constexpr float kSameLevel = 1e-6f;

template <class Result>
std::shared_ptr<Result> Answer(const std::exception* error) {
  auto result = std::make_shared<Result>();
  if (error) {
    result->resultCode = static_cast<uint16_t>(ResultCode::UNEXPECTED);
    result->errorDetails = ErrorText(*error);
  }
  return result;
}

/// Whether a failed sign-in's code says that the account itself is not good, so that only a new one
/// will do.
bool AccountRefused(uint16_t responseCode) {
  return responseCode == static_cast<uint16_t>(ResultCode::UNAUTHORIZED) ||
         responseCode == static_cast<uint16_t>(ResultCode::INVALID_ID_PASSWORD);
}

bool SameLevel(float a, float b) {
  // Equal levels are the same level, also at zero, where the share of the larger is nothing.
  return a == b || std::fabs(a - b) < kSameLevel * std::max(std::fabs(a), std::fabs(b));
}

/// The AI level in hundredths, truncated; a level the server sent out of any sensible range is held
/// to the range of the record's number instead of overflowing it.
int32_t Hundredths(float level) {
  // In single precision, as the level is kept: 0.35 becomes 35, where a double would give 34.999….
  const float scaled = level * kAiLevelScale;
  if (!std::isfinite(scaled)) return 0;
  return static_cast<int32_t>(std::clamp(static_cast<double>(scaled), static_cast<double>(INT32_MIN),
                                         static_cast<double>(INT32_MAX)));
}

}  // namespace

UserHandler::UserHandler(std::shared_ptr<GameConfigClass> config) : MessageHandler(std::move(config)) {}

void UserHandler::Handle(MessageResponse& res) {
  GameInstance& session = res.GameInstance;
  if (auto* msg = res.As<ResUserRegister>()) {
    HandleRegister(session, *msg);
  } else if (auto* msg = res.As<ResUserSignIn>()) {
    HandleSignIn(session, *msg);
  } else if (auto* msg = res.As<ResUserStartSignIn>()) {
    HandleStartSignIn(session, *msg);
  } else if (auto* msg = res.As<ResUserSetGameConfig>()) {
    HandleSetGameConfig(session, *msg);
  } else if (res.As<ResUserSetUsernameStart>()) {
    HandleSetUsernameStart(session);
  } else if (auto* msg = res.As<ResUserSetUsernameResult>()) {
    HandleSetUsernameResult(*msg);
  } else if (auto* msg = res.As<ResUserSetBattleConfig>()) {
    HandleSetBattleConfig(session, *msg);
  } else if (auto* msg = res.As<ResUserSessionDetails>()) {
    HandleSessionDetails(*msg);
  } else if (auto* msg = res.As<ResUserSetUserConfig>()) {
    HandleSetUserConfig(session, *msg);
  } else if (res.As<ResUserRestartGame>()) {
    if (Instance::GetInstance()) Instance::RestartGame();
  } else if (res.As<ResUserWatchdog>()) {
    session.Send(std::make_shared<ReqUserWatchdog>());
  } else if (res.As<ResUserTakeScreenShot>()) {
    if (Instance* host = Instance::GetInstance()) host->StartTakeSnapshot(false);
  }
}

// Sign-in and registration.

void UserHandler::HandleStartSignIn(GameInstance& session, const ResUserStartSignIn& msg) {
  session.Client().SetSessionId(msg.SessionId);
  if (const auto& google = session.GooglePlay()) {
    google->ReadFromGoogle(kSavedGameName,
                           [this](bool success, const std::string& email, const std::string& id,
                                  const std::string& password) { OnDataRead(success, email, id, password); });
    return;
  }
  if (StoredAccount::OfThisDevice().HasId()) {
    Log.d("An account is stored on this device; no registration needed");
    SignIn(session, "");
  } else {
    Log.d("No account is stored on this device; a new user will be registered");
    Register(session, "");
  }
}

void UserHandler::SignIn(GameInstance& session, const std::string& userEmail) {
  Log.d("Signing in as ", StoredAccount::OfThisDevice().Id());
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  UserSystemInfoSource::GetUserSystemInfo([weak, userEmail](const std::shared_ptr<UserSystemInfo>& info) {
    const auto target = weak.lock();
    if (!target) return;
    // Read when the description arrives: a registration answered meanwhile has stored a new account.
    const StoredAccount account = StoredAccount::OfThisDevice();
    auto signIn = std::make_shared<ReqUserSignIn>();
    signIn->_id = account.Id();
    signIn->password = account.Password();
    signIn->systemInfo = info;
    signIn->email = userEmail;
    target->Send(signIn);
  });
}

void UserHandler::Register(GameInstance& session, const std::string& userEmail) {
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  UserSystemInfoSource::GetUserSystemInfo([weak, userEmail](const std::shared_ptr<UserSystemInfo>& info) {
    const auto target = weak.lock();
    if (!target) return;
    auto registration = std::make_shared<ReqUserRegister>();
    registration->systemInfo = info;
    registration->email = userEmail;
    target->Send(registration);
  });
}

void UserHandler::OnDataRead(bool success, const std::string& email, const std::string& id,
                             const std::string& password) {
  GameInstance* current = Instance::Get();
  if (!success) {
    Log.w("Can't login on google");
    const auto hooks = ClientHooks::Current();
    if (!hooks->showMessage) {
      Log.w("There is no message dialog to say: ", kSignInFailedText);
      return;
    }
    hooks->showMessage(kSignInFailedTitle, kSignInFailedText, [] {
      if (GameInstance* session = Instance::Get()) session->DesignEvent("GoogleSignInFailed", 0);
      Instance::RestartGame();
    });
    return;
  }
  Log.d("authenticated with email: ", email);
  if (email.empty()) Log.w("Email is empty");
  if (!current) return;
  if (id.empty()) {
    Log.d("GoogleSginin Will try to register new user with email: ", email);
    Register(*current, email);
    return;
  }
  StoredAccount account = StoredAccount::OfThisDevice();
  // The same account keeps the password this device already holds.
  if (!account.HasId() || account.Id() != id) account.Store(id, password);
  Log.d("GoogleSginin No need to register");
  SignIn(*current, email);
}

void UserHandler::HandleRegister(GameInstance& session, const ResUserRegister& msg) {
  session.SetClientState(ClientStateEnum::Registered);
  StoredAccount::OfThisDevice().Store(msg._id, msg.password);
  if (const auto& google = session.GooglePlay()) google->WriteToGoogle(kSavedGameName, msg._id, msg.password);
  SignIn(session, msg.email);
}

void UserHandler::HandleSignIn(GameInstance& session, const ResUserSignIn& msg) {
  if (msg.responseCode == static_cast<uint16_t>(ResultCode::OK)) {
    session.SetClientState(ClientStateEnum::SignedIn);
    return;
  }
  if (!AccountRefused(msg.responseCode)) {
    // The server's own trouble says nothing of the account: it is kept, with the saved game, and the
    // restart signs in with it again, as after a broken link.
    Log.w("SignIn failed with code ", msg.responseCode, ", will keep the account and restart");
    Instance::RestartGame();
    return;
  }
  Log.w("SignIn failed, will delete the google file and re-register");
  const auto& google = session.GooglePlay();
  if (!google) {
    Register(session, "");
    return;
  }
  std::weak_ptr<GooglePlayGamesManager> manager = google;
  google->DeleteGameData(kSavedGameName, [this, manager](bool deleted) {
    const auto target = manager.lock();
    if (!target) return;
    if (!deleted) {
      Log.w("Delete google file failed.");
      return;
    }
    target->ReadFromGoogle(kSavedGameName,
                           [this](bool success, const std::string& email, const std::string& id,
                                  const std::string& password) { OnDataRead(success, email, id, password); });
  });
}

// Configuration pushes: each is answered, with the failure's text when it could not be taken. A push is
// taken whole or not at all.

void UserHandler::RequireWhole(const MessageBase* pushed, const char* name) {
  const std::string failed = std::string("Parsing ") + name + " failed";
  if (!pushed) throw std::runtime_error(failed);
  // The readers of a tree take every record in it as there; one that could not be read is not
  // guessed at, and the tree in force stays until the server sends one that is whole.
  if (const auto missing = pushed->MissingRecord()) {
    Log.w("Refused the pushed ", name, ": there is no record at ", *missing);
    throw std::runtime_error(failed + ": there is no record at " + *missing);
  }
}

void UserHandler::HandleSetGameConfig(GameInstance& session, const ResUserSetGameConfig& msg) {
  try {
    RequireWhole(msg.config.get(), "GameConfig");
    session.UpdateGameConfigClass(msg.config);
    session.Send(Answer<ReqUserSetGameConfigResult>(nullptr));
  } catch (const std::exception& error) {
    session.Send(Answer<ReqUserSetGameConfigResult>(&error));
  }
}

void UserHandler::HandleSetUserConfig(GameInstance& session, const ResUserSetUserConfig& msg) {
  try {
    RequireWhole(msg.config.get(), "UserConfig");
    CheckStatsChanged(session, *msg.config);
    session.UpdateUserConfigClass(msg.config);
    session.Send(Answer<ReqUserSetUserConfigResult>(nullptr));
    const auto hooks = ClientHooks::Current();
    if (hooks->refreshNotifications)
      hooks->refreshNotifications(*session.UserConfig(), *session.GameConfig());
  } catch (const std::exception& error) {
    session.Send(Answer<ReqUserSetUserConfigResult>(&error));
  }
}

void UserHandler::HandleSetBattleConfig(GameInstance& session, const ResUserSetBattleConfig& msg) {
  try {
    RequireWhole(msg.battle.get(), "BattleConfig");
    session.UpdateBattleClass(msg.battle);
    Registry::Add(msg.battle->battleUsers);
    session.Send(Answer<ReqUserSetBattleConfigResult>(nullptr));
  } catch (const std::exception& error) {
    session.Send(Answer<ReqUserSetBattleConfigResult>(&error));
  }
}

void UserHandler::CheckStatsChanged(GameInstance& session, const UserConfigClass& next) {
  const auto current = session.UserConfig();
  if (current->EnergyCubes != next.EnergyCubes) session.DesignEvent("energyCubes", next.EnergyCubes);
  if (current->Gold != next.Gold) session.DesignEvent("Gold", next.Gold);
  if (current->Trophies != next.Trophies) session.DesignEvent("Trophy", next.Trophies);
  if (!SameLevel(current->AIlevel, next.AIlevel)) session.DesignEvent("AILevel", Hundredths(next.AIlevel));
}

// The username change.

void UserHandler::HandleSetUsernameStart(GameInstance& session) {
  const auto hooks = ClientHooks::Current();
  UsernameErrorMsg.Reset();
  if (hooks->findText) {
    if (SceneObject* message = Registry::GetStaticGameObject(kUsernameMessage))
      UsernameErrorMsg = hooks->findText(*message);
  }
  if (UsernameErrorMsg && hooks->setText) hooks->setText(*UsernameErrorMsg, "", false);
  SceneObject* field = Registry::GetStaticGameObject(kNameField);
  const std::optional<std::string> typed =
      field && hooks->inputText ? hooks->inputText(*field) : std::nullopt;
  if (!typed) throw std::runtime_error("There is no name field to read the username from");
  auto request = std::make_shared<ReqUserSetUsername>();
  request->username = *typed;
  session.Send(request);
}

void UserHandler::HandleSetUsernameResult(const ResUserSetUsernameResult& msg) {
  const auto hooks = ClientHooks::Current();
  if (UsernameErrorMsg && hooks->setText) hooks->setText(*UsernameErrorMsg, msg.result, true);
}

// Replay.

void UserHandler::HandleSessionDetails(const ResUserSessionDetails& msg) {
  auto records = Serialization::FromByteArray<std::vector<ByteArray>>(msg.sessionData);
  if (!records) throw std::runtime_error("The recorded session holds no list of records");
  Log.d("we have ", records->size(), " to procees");
  if (GameInstance* current = Instance::Get()) current->SetSessionMessages(std::move(*records));
}

}  // namespace nimbrel
