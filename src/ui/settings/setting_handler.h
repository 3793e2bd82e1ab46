#pragma once

#include <cstdint>
#include <memory>

#include "client/routing/message_handler.h"

namespace nimbrel {

/// Answers the server's request for the settings (`ResSettingsSaveStart`, which follows a click on
/// the dialog's save button): it reads the dialog's sliders, applies the chosen resolution, sends
/// `ReqSettingsSave`, and when another language was chosen asks for it with a restart, so that the
/// game comes back in that language. The sliders are found by their names in the registry.
class SettingHandler : public MessageHandler {
 public:
  using MessageHandler::MessageHandler;

  void Handle(MessageResponse& res) override;

  /// A slider's level as the record carries it: cut toward zero, held within 0 to 65535.
  static uint16_t LevelOnWire(float value);

 private:
  void HandleResSettingsSaveStart(MessageResponse& res);
};

}  // namespace nimbrel
