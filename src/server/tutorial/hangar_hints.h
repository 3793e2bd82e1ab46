#pragma once

namespace nimbrel::server {

class HandlerTable;
class ServerSession;

/// The hangar's hints for a new pilot: before the first battle, one on the button that starts it;
/// after it, once, one on the collectors. The client shows each as a bubble pointing at the button
/// and reports the click on it like any other.
void SendHangarHint(ServerSession& session);
/// Gives the hint each time the hangar's scene announces its start.
void AddHangarHintHandlers(HandlerTable& table);

}  // namespace nimbrel::server
