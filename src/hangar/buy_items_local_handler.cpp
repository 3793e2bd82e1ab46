/*
 * Answers the warehouse's purchase clicks and closes its message panels. A name with a purchase
 * prefix is resolved to an item and then checked by PurchasedItemUtils, and the answer decides
 * between a confirmation, a pop-up and silence. Other names are only tested for the buttons that
 * close the two panels.
 */
#include "hangar/buy_items_local_handler.h"

#include "client/session/game_instance.h"
#include "foundation/records/client_records.h"
#include "hangar/purchased_item_utils.h"
#include "ui/ui_utils.h"

namespace nimbrel {

void BuyItemsLocalHandler::Handle(MessageLocalRequest& req) {
  if (const auto* event = req.As<ReqDesignEvent>()) HandleReqDesignEvent(req, event->name);
}

void BuyItemsLocalHandler::HandleReqDesignEvent(MessageLocalRequest& req, const std::string& e) {
  if (PurchasedItemUtils::HasPurchasePrefix(e)) {
    const auto user = req.GameInstance.UserConfig();
    const auto game = req.GameInstance.GameConfig();
    // A name that carries a prefix but names no item of the lists is no purchase: the click goes on
    // to the server and nothing is shown.
    const auto item = PurchasedItemUtils::FindItem(e, *user, *game);
    if (!item) return;
    const std::string answer = PurchasedItemUtils::IsValidPurchase(e, *user, *game);
    // An empty answer allows the purchase. kOwned shows nothing, and any other answer is handed to
    // HandlePopUp as the text.
    if (answer.empty()) {
      std::string data = e;
      // Cuts 13 characters by length, without comparing them: "PointerClick_Abc" leaves "Abc" as
      // the data of the confirmation.
      data.erase(0, std::string_view("PointerClick_").size());
      req.GameInstance.Confirm(kConfirmText + item->displayName + ";?", kConfirmType, data);
    } else if (answer != PurchasedItemUtils::kOwned) {
      HandlePopUp(answer);
    }
  } else if (e.find("PointerClick_PopUpOk") != std::string::npos) {
    UIUtils::SetUIPositionElement("PopUpMessagePanel", InvisiblePosition);
  } else if (e.find("PointerClick_ConfirmationCancle") != std::string::npos ||
             e.find("PointerClick_ConfirmationOk") != std::string::npos) {
    UIUtils::SetUIPositionElement("ConfirmationMessagePanel", InvisiblePosition);
  }
}

}  // namespace nimbrel
