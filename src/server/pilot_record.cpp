/*
 * Saves a pilot's record and then sends it, passing one copy from the session to a blocking job
 * and on to the continuation.
 */
#include "server/pilot_record.h"

#include <memory>

#include "foundation/records/server_records.h"
#include "server/account_store.h"
#include "server/server_clock.h"
#include "server/server_context.h"

namespace nimbrel::server {

void StoreAndPushUser(ServerSession& session, Continuation after) {
  auto& user = *session.pilot.user;
  user.ServerTime = session.Context().clock.Seconds();
  // The job and the push share this copy, so neither reads the session's live record.
  auto copy = std::static_pointer_cast<UserConfigClass>(user.Clone());
  session.RunBlocking([&accounts = session.Context().accounts, id = session.pilot.accountId, copy,
                       after = std::move(after)]() -> Continuation {
    // If this throws, no continuation is returned and nothing unsaved is pushed.
    accounts.Update(id, *copy);
    return [copy, after](ServerSession& s) {
      auto push = std::make_shared<ResUserSetUserConfig>();
      push->config = copy;
      s.Send(push);
      if (after) after(s);
    };
  });
}

}  // namespace nimbrel::server
