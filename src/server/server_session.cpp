/*
 * Takes each record of one client connection through its checks and on to the code that answers
 * it. Receive turns away wrong kinds and floods, then Dispatch picks between the handler table and
 * the replies queued by Await. Send stamps and passes records out through the link, which also
 * does the closing.
 */
#include "server/server_session.h"

#include "foundation/records/client_records.h"
#include "server/handler_table.h"
#include "server/server_clock.h"
#include "server/server_log.h"

namespace nimbrel::server {
namespace {

bool IsClientRecord(MsgType type) {
  switch (type) {
// Expands to one case label per record in the client list, so a record added there is admitted
// here without another edit.
#define NIMBREL_CLIENT_RECORD_CASE(record) case MsgType::record:
    NIMBREL_CLIENT_RECORDS(NIMBREL_CLIENT_RECORD_CASE)
#undef NIMBREL_CLIENT_RECORD_CASE
    return true;
    default:
      return false;
  }
}

}  // namespace

ServerSession::ServerSession(const ServerContext& context, SessionLink& link)
    : context(context),
      link(link),
      log(ServerLogger("ServerSession")),
      flood(context.limits.recordsPerSecond, context.limits.recordBurst),
      opened(context.clock.Now()) {}

void ServerSession::Receive(const std::shared_ptr<MessageBase>& record, Transport transport) {
  const MsgType type = record->msgType;
  if (!IsClientRecord(type)) {
    Close("it sent " + std::string(MsgTypeName(type)) + ", which only a server sends");
    return;
  }
  if (!flood.Admit(context.clock.Now())) {
    Close("it sent records faster than the limit");
    return;
  }
  try {
    // The listener runs inside the try, so an exception from it closes the connection just as one
    // from a handler does. It also sees records that Dispatch then drops.
    if (listener) listener(*record, true);
    Dispatch(record);
  } catch (const std::exception& error) {
    log.e("Handling ", MsgTypeName(type), (transport == Transport::Udp ? " by UDP" : ""),
          " failed: ", error.what());
    Close("its record could not be handled");
  }
}

void ServerSession::Dispatch(const std::shared_ptr<MessageBase>& record) {
  const HandlerTable::Entry* entry = context.handlers.Find(record->msgType);
  // Always handlers come before the stage check and before awaited steps, so a step waiting for
  // such a record type would never get it.
  if (entry && entry->access == HandlerTable::Access::Always) {
    entry->handle(*this, *record);
    return;
  }
  if (stage != Stage::SignedIn) {
    log.t("Dropped ", MsgTypeName(record->msgType), " sent before sign-in");
    return;
  }
  if (TakeAwaited(*record)) return;
  if (entry) entry->handle(*this, *record);
}

bool ServerSession::TakeAwaited(const MessageBase& record) {
  for (auto step = awaited.begin(); step != awaited.end(); ++step) {
    if (step->type != record.msgType || !step->matches(record)) continue;
    // The step is moved out and erased before it runs, because it may call Await again, and
    // pushing to the deque invalidates the iterator.
    const auto next = std::move(step->next);
    awaited.erase(step);
    // A failed result is only logged; the conversation still goes on to the next step.
    if (const auto* result = dynamic_cast<const Result*>(&record);
        result && result->resultCode != static_cast<uint16_t>(ResultCode::OK))
      log.w("The client could not carry out what ", MsgTypeName(record.msgType),
            " answers: ", result->errorDetails);
    next(*this, record);
    return true;
  }
  return false;
}

void ServerSession::Send(const std::shared_ptr<MessageBase>& record) {
  record->time = std::chrono::duration<float>(context.clock.Now() - opened).count();
  if (listener) listener(*record, false);
  link.SendRecord(*record);
}

void ServerSession::Close(const std::string& reason) {
  link.Close(reason);
}

void ServerSession::OpenDatagrams(const std::string& id) {
  sessionId = id;
  link.OpenDatagrams(id);
}

}  // namespace nimbrel::server
