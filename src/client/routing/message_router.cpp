#include "client/routing/message_router.h"

#include <mutex>
#include <string>

#include "client/host/client_hooks.h"

namespace nimbrel {
namespace {

/// The one field of a server text that is shown to the player and so translated first.
constexpr std::string_view kTranslatableField = "translatableMessage";

struct Tables {
  std::mutex lock;
  MessageRouter::RouteTable table;
};

Tables& ServerTables() {
  static Tables tables;
  return tables;
}

/// Client records reach this router only in a replay; the frequent ones would drown the log.
bool IsQuietKind(MsgType kind) {
  return kind == MsgType::ReqLog || kind == MsgType::ReqBattlePlayerControl || kind == MsgType::ReqScreenShot;
}

}  // namespace

void MessageRouter::SetRouteTable(RouteTable table) {
  std::lock_guard guard(ServerTables().lock);
  ServerTables().table = std::move(table);
}

MessageRouter::MessageRouter(std::shared_ptr<GameConfigClass> config)
    : config(std::move(config)),
      translateList{MsgType::ResBuyItemConfirm, MsgType::ResBuyItemPopUp, MsgType::ResBattleKillEnemy,
                    MsgType::ResTutorialStart} {
  RouteTable table;
  {
    std::lock_guard guard(ServerTables().lock);
    table = ServerTables().table;
  }
  if (table) table(*this);
}

void MessageRouter::AddRoute(std::optional<std::vector<MsgType>> kinds,
                             std::shared_ptr<MessageHandler> handler) {
  handlers.push_back(Entry{std::move(handler), std::move(kinds)});
}

void MessageRouter::Route(MessageResponse& r) {
  MessageBase& msg = *r.Message;
  if (!IsQuietKind(msg.msgType)) Log.d("Routing message ", MsgTypeName(msg.msgType));
  Translate(msg);
  for (const Entry& entry : handlers) {
    if (r.Handled()) break;
    if (!entry.kinds) {
      entry.handler->Handle(r);
      continue;
    }
    // Ending the route stops the handlers behind, not a second match of the same handler.
    for (MsgType kind : *entry.kinds) {
      if (kind == msg.msgType || kind == MsgType::ReqAll) entry.handler->Handle(r);
    }
  }
}

void MessageRouter::Translate(MessageBase& msg) {
  bool listed = false;
  for (MsgType kind : translateList) listed = listed || kind == msg.msgType;
  if (!listed) return;
  const FieldInfo* field = msg.FindField(kTranslatableField);
  if (!field) return;
  std::string* text = field->As<std::string>(msg);
  if (!text) return;
  Log.d("Translating Server Message");
  const auto hooks = ClientHooks::Current();
  if (hooks->translate) *text = hooks->translate(*text);
}

}  // namespace nimbrel
