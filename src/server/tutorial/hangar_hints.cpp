/*
 * Picks at most one hint each time the hangar starts, from the pilot's battle count and a flag on
 * the session. Hint builds the record, with the same icon for both hints, and Send delivers it.
 */
#include "server/tutorial/hangar_hints.h"

#include <memory>
#include <string>

#include "foundation/records/server_records.h"
#include "server/handler_table.h"
#include "server/server_session.h"

namespace nimbrel::server {

namespace {
constexpr const char* kHangarStarted = "HangarControllerStart";
constexpr const char* kIconBundle = "Interface002Hangar.prefab";
constexpr const char* kIcon = "Support/HangarSprites/Trophy.png";

std::shared_ptr<ResTutorialStart> Hint(std::string button, std::string message, UITutorialAlignments where) {
  auto hint = std::make_shared<ResTutorialStart>();
  hint->name = std::move(button);
  hint->iconAssetBundle = kIconBundle;
  hint->iconAssetPath = kIcon;
  hint->translatableMessage = std::move(message);
  hint->alignment = where;
  return hint;
}
}  // namespace

void SendHangarHint(ServerSession& session) {
  if (!session.pilot.user) return;
  // No flag guards this hint, so it comes back at every hangar start while the count is 0.
  if (session.pilot.user->CountBattles == 0) {
    session.Send(
        Hint("ToBattle", "Tap To Battle to fly your first battle", UITutorialAlignments::MiddleCenter));
    return;
  }
  if (session.collectorsHintGiven) return;
  // Kept on the session and not in the user record, so it covers this connection only.
  session.collectorsHintGiven = true;
  session.Send(Hint("CollectorsButton", "Your collectors mine resources: tap here to collect them",
                    UITutorialAlignments::MiddleCenter));
}

void AddHangarHintHandlers(HandlerTable& table) {
  table.OnDesignEvent(kHangarStarted, [](ServerSession& session, const ReqDesignEvent&) {
    // A pilot whose battle is still set gets no hint.
    if (!session.battle) SendHangarHint(session);
  });
}

}  // namespace nimbrel::server
