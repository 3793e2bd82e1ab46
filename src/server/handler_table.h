#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/records/client_records.h"
#include "foundation/records/message_base.h"

namespace nimbrel::server {

class ServerSession;

/// What the server does with each kind of record a client sends. Each part of the conversation (the
/// sign-in, later the hangar and the battle) adds the handlers of its own records when the server is
/// built; a kind that no part takes is dropped. Replies to the server's commands do not come here:
/// a session hands each to the step that is waiting for it.
class HandlerTable {
 public:
  /// Whether a record is taken before the pilot has signed in. Until then the records of the game are
  /// dropped: a client reports its splash screen before it has even said hello.
  enum class Access { Always, SignedIn };

  using Handle = std::function<void(ServerSession& session, const MessageBase& record)>;

  struct Entry {
    Access access;
    Handle handle;
  };

  template <class Record>
  void On(Access access, std::function<void(ServerSession&, const Record&)> handle) {
    Add(Record::kType, access,
        [handle = std::move(handle)](ServerSession& session, const MessageBase& record) {
          handle(session, dynamic_cast<const Record&>(record));
        });
  }

  /// A kind can have one handler only; a second is a mistake in building the server and throws.
  void Add(MsgType type, Access access, Handle handle);
  const Entry* Find(MsgType type) const;

  /// Every part that reads the client's design events (its clicks among them) adds one of these; each
  /// sees every event, in the order added.
  using DesignEventHandle = std::function<void(ServerSession& session, const std::string& name)>;
  void OnDesignEvent(DesignEventHandle handle);
  const std::vector<DesignEventHandle>& DesignEventHandlers() const { return designEvents; }

  /// The hangar's first command, once the hangar's bundles are loaded after sign-in; nothing follows
  /// while it is empty.
  std::function<void(ServerSession&)> enterHangar;
  /// Starts a battle for the signed-in pilot, once the hangar has let the pilot go.
  std::function<void(ServerSession&)> startBattle;
  /// A moment of the battle the voice-over may announce ("BattleStart", "FirstBlood", "Kill",
  /// "KillStreak", "BeaconControlled", "BeaconLost", "UnderAttack", "BattleWon", "BattleLost"), for the
  /// user that made it or, under attack, suffered it.
  std::function<void(ServerSession&, const std::string& moment, const std::string& userId)> announce;

 private:
  std::unordered_map<MsgType, Entry> entries;
  std::vector<DesignEventHandle> designEvents;
};

}  // namespace nimbrel::server
