#pragma once

#include <memory>

#include "client/routing/message_handler.h"

namespace nimbrel {

/// Hands the server's spoken announcements to the voice-over player of the main camera; with no main
/// camera the announcement is dropped.
class VoiceOverHandler : public MessageHandler {
 public:
  explicit VoiceOverHandler(std::shared_ptr<GameConfigClass> config) : MessageHandler(std::move(config)) {}

  void Handle(MessageResponse& res) override;
  void HandleResVoiceOverQueue(MessageResponse& res);
};

}  // namespace nimbrel
