/*
 * Fills the table's enterHangar slot with a handler that answers with a ResSceneLoad naming the
 * hangar's scene and leaves the pilot's record alone.
 */
#include "server/hangar_entry.h"

#include <memory>

#include "foundation/records/server_records.h"
#include "server/handler_table.h"
#include "server/server_session.h"

namespace nimbrel::server {
namespace {

constexpr const char* kHangarScene = "Hangar";

}  // namespace

void AddHangarEntry(HandlerTable& table) {
  table.enterHangar = [](ServerSession& session) {
    auto load = std::make_shared<ResSceneLoad>();
    load->scene = kHangarScene;
    session.Send(load);
  };
}

}  // namespace nimbrel::server
