#pragma once

#include <limits>

#include "client/routing/message_local_handler.h"
#include "foundation/math/vector.h"

namespace nimbrel {

/// Reacts to the warehouse's clicks before they leave for the server: a click on a card's Buy or
/// Select button is checked against the purchase rule, and either asks the player to confirm the
/// purchase or explains in the pop-up why it cannot be made. It also closes the pop-up and the
/// confirmation panel when their buttons are clicked. The server gets every click all the same.
class BuyItemsLocalHandler : public MessageLocalHandler {
 public:
  static constexpr const char* kConfirmType = "ConfirmBuy";
  static constexpr const char* kConfirmText = "Are you sure you want to buy this item: ;";

  const Vector3 InvisiblePosition{std::numeric_limits<float>::max()};

  void Handle(MessageLocalRequest& req) override;

 private:
  void HandleReqDesignEvent(MessageLocalRequest& req, const std::string& e);
};

}  // namespace nimbrel
