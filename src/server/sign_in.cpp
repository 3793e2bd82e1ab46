/*
 * Leads a connection from its first record to the hangar, as a chain in which each step sends
 * something and leaves the next step waiting for the reply. The stage guards the opening records,
 * and registration and sign-in do their account work through RunBlocking. Once signed in, the
 * chain runs from game configuration to user record, cached bundles, loaded bundles and finally
 * the enterHangar hook.
 */
#include "server/sign_in.h"

#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "server/account_store.h"
#include "server/asset_catalogue.h"
#include "server/handler_table.h"
#include "server/secrets.h"
#include "server/server_clock.h"
#include "server/server_log.h"
#include "server/server_session.h"

namespace nimbrel::server {
namespace {

using Access = HandlerTable::Access;
using Stage = ServerSession::Stage;

constexpr size_t kSessionIdBytes = 16;  // 32 hex digits in every datagram
// A client registers once when it has no account and once more when its stored one is refused; it
// signs in once, and once more after such a registration. More than that is not a client playing.
constexpr int kMaxRegistrations = 2;
constexpr int kMaxSignInAttempts = 3;
constexpr uint16_t kSignedIn = 0;
constexpr uint16_t kShowLoader = 1;
constexpr const char* kCacheEverything = "CacheAllBundles";
constexpr const char* kLoadHangar = "LoadHangarBundles";

// Built at first use, so it does not depend on the order in which static objects are set up.
Logger& Log() {
  static Logger log = ServerLogger("SignIn");
  return log;
}

void EnterHangar(ServerSession& session) {
  const auto& enter = session.Context().handlers.enterHangar;
  // The hook may be unset; the chain then ends here with nothing more sent.
  if (enter) enter(session);
}

void LoadHangarBundles(ServerSession& session) {
  const auto& bundles = session.Context().assets.hangarBundles;
  // A command with nothing in it is never answered; there is nothing to wait for.
  if (bundles.empty()) return EnterHangar(session);
  auto load = std::make_shared<ResAssetsLoad>();
  load->assets = bundles;
  load->id = kLoadHangar;
  load->useLoader = kShowLoader;
  session.Send(load);
  // Waiting after the send is soon enough: replies are handled on this same thread, after this
  // function has returned. The id must equal the one in the command, or the reply would not match
  // and the chain would stop.
  session.Await<ReqAssetsLoadResult>(kLoadHangar,
                                     [](ServerSession& s, const ReqAssetsLoadResult&) { EnterHangar(s); });
}

void CacheAllBundles(ServerSession& session) {
  const auto& bundles = session.Context().assets.allBundles;
  // With nothing to cache, the chain goes straight on to the hangar's bundles.
  if (bundles.empty()) return LoadHangarBundles(session);
  auto cache = std::make_shared<ResAssetsCache>();
  cache->assets = bundles;
  cache->id = kCacheEverything;
  cache->useLoader = kShowLoader;
  session.Send(cache);
  session.Await<ReqAssetsCacheResult>(
      kCacheEverything, [](ServerSession& s, const ReqAssetsCacheResult&) { LoadHangarBundles(s); });
}

void PushUserConfig(ServerSession& session) {
  // Set just before the push, so the client gets the time of this push and not one stored earlier.
  session.pilot.user->ServerTime = session.Context().clock.Seconds();
  auto push = std::make_shared<ResUserSetUserConfig>();
  push->config = session.pilot.user;
  session.Send(push);
  session.Await<ReqUserSetUserConfigResult>(
      {}, [](ServerSession& s, const ReqUserSetUserConfigResult&) { CacheAllBundles(s); });
}

void PushGameConfig(ServerSession& session) {
  auto push = std::make_shared<ResUserSetGameConfig>();
  push->config = session.Context().config;
  session.Send(push);
  session.Await<ReqUserSetGameConfigResult>(
      {}, [](ServerSession& s, const ReqUserSetGameConfigResult&) { PushUserConfig(s); });
}

void SayHello(ServerSession& session, const ReqHello& hello) {
  if (session.stage != Stage::AwaitingHello) return session.Close("it said hello twice");
  // Must come first: it sets session.sessionId, which both records below carry.
  session.OpenDatagrams(Secrets::RandomHex(kSessionIdBytes));
  const uint16_t version = session.Context().connection->MinVersion;
  auto answer = std::make_shared<ResHello>();
  answer->version = version;
  answer->minVersion = version;
  answer->buildNumber = hello.buildNumber;
  answer->SessionId = session.sessionId;
  session.Send(answer);
  auto start = std::make_shared<ResUserStartSignIn>();
  start->SessionId = session.sessionId;
  session.Send(start);
  session.stage = Stage::AwaitingSignIn;
  Log().d("Hello from build ", hello.buildNumber);
}

void Register(ServerSession& session, const ReqUserRegister& request) {
  if (session.stage != Stage::AwaitingSignIn) return session.Close("it registered out of turn");
  // Counted before the work starts, so failed tries count too; the third registration closes the
  // connection.
  if (++session.registrations > kMaxRegistrations) return session.Close("it registered too often");
  // A new pilot speaks Arabic when the device does, and English otherwise.
  auto user = std::make_shared<UserConfigClass>();
  const bool arabic = request.systemInfo && request.systemInfo->systemLanguage == SystemLanguage::Arabic;
  user->SettingLanguage = arabic ? SystemLanguage::Arabic : SystemLanguage::English;
  // The work holds its own copy of the email and a share of the new user record, since the request
  // may be gone by the time it runs. The stage stays at AwaitingSignIn, so the client still has to
  // sign in with the id and password it is given.
  session.RunBlocking(
      [&accounts = session.Context().accounts, email = request.email, user]() -> Continuation {
        const AccountStore::NewAccount created = accounts.Register(email, *user);
        return [created, email](ServerSession& s) {
          auto answer = std::make_shared<ResUserRegister>();
          answer->_id = created.id;
          answer->password = created.password;
          answer->email = email;
          s.Send(answer);
        };
      });
}

void SignIn(ServerSession& session, const ReqUserSignIn& request) {
  // This check also covers a sign-in still in progress: the connection takes no further record
  // until the continuation has run, so a second request sees the stage the first one left.
  if (session.stage != Stage::AwaitingSignIn) return session.Close("it signed in out of turn");
  if (++session.signInAttempts > kMaxSignInAttempts) return session.Close("it tried to sign in too often");
  session.RunBlocking([&accounts = session.Context().accounts, id = request._id,
                       password = request.password]() -> Continuation {
    std::optional<AccountStore::SignedIn> signedIn = accounts.SignIn(id, password);
    return [signedIn = std::move(signedIn)](ServerSession& s) {
      auto answer = std::make_shared<ResUserSignIn>();
      // A refusal leaves the stage as it was, so the client may register or try again within the
      // limits.
      if (!signedIn) {
        answer->responseCode = static_cast<uint16_t>(ResultCode::INVALID_ID_PASSWORD);
        s.Send(answer);
        return;
      }
      // Must be set before PushGameConfig. Dispatch hands replies to waiting steps only in this
      // stage, so otherwise the reply to the first push would be dropped and the chain would stop.
      s.stage = Stage::SignedIn;
      s.pilot = {signedIn->id, signedIn->username, signedIn->user};
      answer->responseCode = kSignedIn;
      s.Send(answer);
      Log().i("The pilot ", signedIn->username, " signed in");
      PushGameConfig(s);
    };
  });
}

}  // namespace

// These records are open at every stage because most of them come before sign-in; the handlers for
// hello, registration and sign-in check the stage themselves.
void AddSignInHandlers(HandlerTable& table) {
  table.On<ReqHello>(Access::Always, SayHello);
  table.On<ReqUserRegister>(Access::Always, Register);
  table.On<ReqUserSignIn>(Access::Always, SignIn);
  table.On<ReqPing>(Access::Always, [](ServerSession& session, const ReqPing&) {
    session.Send(std::make_shared<ResPing>());
  });
  table.On<ReqDisconnect>(Access::Always,
                          [](ServerSession& session, const ReqDisconnect&) { session.Close("it quit"); });
}

}  // namespace nimbrel::server
