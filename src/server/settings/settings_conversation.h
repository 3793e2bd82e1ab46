#pragma once

#include <string>

namespace nimbrel::server {

class HandlerTable;
class ServerSession;

/// The settings dialog's side of the server: a click on its save button asks the client for the
/// settings (`ResSettingsSaveStart`); the answer is checked, stored in the pilot's record and pushed
/// back; a new language is stored too and, when the client asks for it, restarts the client. A click on
/// the name dialog's OK asks for the typed name, which is checked (changes left, its characters, no
/// other pilot's) and answered with the verdict the name field shows.
void AddSettingsHandlers(HandlerTable& table);

/// The server's part of a click of the settings dialog; false for any other design event.
bool HandleSettingsClick(ServerSession& session, const std::string& eventName);

}  // namespace nimbrel::server
