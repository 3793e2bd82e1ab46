#pragma once

#include <limits>

#include <string>
#include "client/routing/message_local_handler.h"

#include "foundation/math/vector.h"

namespace nimbrel {

/// Reacts to the settings dialog's clicks before they leave for the server: closing the dialog, and
/// opening and closing the change-username dialog, which says how many changes are left.
class SettingsLocalHandler : public MessageLocalHandler {
 public:
  /// Where a hidden panel is parked: the largest float on every axis.
  static constexpr float kFar = std::numeric_limits<float>::max();
  Vector3 InvisiblePosition() const { return Vector3(kFar, kFar, kFar); }

  void Handle(MessageLocalRequest& req) override;

  /// The change-username dialog's text, in English, for the changes left.
  static std::string ChangesLeftText(int left);
};

}  // namespace nimbrel
