#include "server/local_server.h"

#include "foundation/config/game_config.h"
#include "platform/core/job_thread.h"
#include "server/account_store.h"
#include "server/battle/server_battle.h"
#include "server/battle/voice_over_announcer.h"
#include "server/content_server.h"
#include "server/handler_table.h"
#include "server/hangar/hangar_conversation.h"
#include "server/hangar_entry.h"
#include "server/server_clock.h"
#include "server/server_context.h"
#include "server/server_network.h"
#include "server/settings/settings_conversation.h"
#include "server/sign_in.h"

namespace nimbrel::server {
namespace {

/// The server's own copy of the configuration, decoded from its encoding so that it shares no record
/// with the tree it was given: the game's built-in trees share their weapons with the battle logic,
/// which the game's main thread may touch while the server's threads read.
std::shared_ptr<GameConfigClass> OwnCopy(const std::shared_ptr<const GameConfigClass>& given) {
  const ByteArray encoded = given ? given->Bytes() : GameConfigClass().Bytes();
  auto copy = std::dynamic_pointer_cast<GameConfigClass>(MessageBase::Read(encoded));
  if (!copy) throw std::runtime_error("the game configuration does not decode");
  return copy;
}

HandlerTable BuildHandlers() {
  HandlerTable table;
  AddSignInHandlers(table);
  AddHangarEntry(table);
  AddHangarHandlers(table);
  AddBattleHandlers(table);
  AddVoiceOver(table);
  // The hangar and the battle add theirs here, each from its own file.
  AddSettingsHandlers(table);
  return table;
}

}  // namespace

struct LocalServer::Impl {
  explicit Impl(Options options)
      : clock(options.clock ? options.clock : std::make_shared<SystemServerClock>()),
        config(OwnCopy(options.gameConfig)),
        connection(config->Connection ? config->Connection : std::make_shared<ConnectionClass>()),
        assets(std::move(options.assets)),
        accounts(options.dataDirectory),
        content(options.contentDirectory ? std::make_unique<ContentServer>(*options.contentDirectory)
                                         : nullptr),
        handlers(BuildHandlers()),
        context{config, connection, accounts, *clock, assets, handlers, options.limits},
        network(context, worker) {}

  std::shared_ptr<const ServerClock> clock;
  std::shared_ptr<GameConfigClass> config;
  std::shared_ptr<const ConnectionClass> connection;
  AssetCatalogue assets;
  AccountStore accounts;
  std::unique_ptr<ContentServer> content;
  HandlerTable handlers;
  ServerContext context;
  JobThread worker;
  ServerNetwork network;
};

LocalServer::LocalServer(Options options) : impl(std::make_unique<Impl>(std::move(options))) {}

LocalServer::~LocalServer() {
  Stop();
}

void LocalServer::Start(uint16_t port) {
  // The content first: every configuration pushed from here on names its manifest.
  if (impl->content) {
    impl->content->Start();
    if (!impl->config->Connection) impl->config->Connection = std::make_shared<ConnectionClass>();
    impl->config->Connection->AssetsManifestUrl = impl->content->ManifestUrl();
    // A client is told to fetch only what the content holds: a command naming a bundle that the
    // manifest lacks is never answered, and the pilot would wait for ever.
    impl->assets.KeepListed(impl->content->ListedBundles());
  }
  impl->network.Start(port);
}

std::string LocalServer::ManifestUrl() const {
  return impl->content ? impl->content->ManifestUrl() : std::string();
}

uint16_t LocalServer::Port() const {
  return impl->network.Port();
}

void LocalServer::Stop() {
  // The network first, so nothing new is queued; then the worker, whose last job may still hand a
  // result to the stopped network, which drops it with its connection.
  impl->network.Stop();
  impl->worker.Stop();
  if (impl->content) impl->content->Stop();
}

}  // namespace nimbrel::server
