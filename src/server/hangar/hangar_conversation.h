#pragma once

namespace nimbrel::server {

class HandlerTable;

/// The server's side of the hangar: when the hangar has started it creates the hangar's objects
/// (with every dialog and the warehouse hidden), flies the camera in, shuffles the music and points
/// a new pilot at the next step; then it carries out the pilot's clicks by the hangar's rules and
/// answers every change with the whole user record, which it also stores. A click the rules do not
/// allow changes nothing, whatever the client showed.
void AddHangarHandlers(HandlerTable& table);

}  // namespace nimbrel::server
