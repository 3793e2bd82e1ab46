#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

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

  using DesignEventHandle = std::function<void(ServerSession& session, const ReqDesignEvent& event)>;
  /// What the server does with one design event of a signed-in pilot (a screen that has started, a
  /// click), by its exact name. Every part adds its own; an event that none takes is dropped. A name
  /// can have one handler only.
  void OnDesignEvent(const std::string& name, DesignEventHandle handle);

  /// The hangar's first command, once the hangar's bundles are loaded after sign-in; nothing follows
  /// while it is empty.
  std::function<void(ServerSession&)> enterHangar;

 private:
  std::unordered_map<MsgType, Entry> entries;
  /// Shared with the one handler of design events, which outlives moves of the table.
  std::shared_ptr<std::map<std::string, DesignEventHandle, std::less<>>> designEvents;
};

}  // namespace nimbrel::server
