/*
 * Builds the handlers for both directions of traffic and registers each with the record types it
 * takes: one table for what the server sends, one for what the client sends. Install gives the two
 * functions to the router classes, and each function then fills the router it is handed with newly
 * made handlers. The order of the AddRoute calls matters, because several record types are listed
 * for more than one handler and are offered to them in that order.
 */
#include "app/route_table.h"

#include <memory>

#include "assets/audio/voice_over_handler.h"
#include "assets/commands/asset_handler.h"
#include "assets/commands/scene_handler.h"
#include "battle/run/battle_handler.h"
#include "battle/run/battles_local_handler.h"
#include "battle/tutorial/tutorial_handler.h"
#include "client/routing/message_local_router.h"
#include "client/routing/message_router.h"
#include "client/sign_in/user_handler.h"
#include "hangar/assets_local_handler.h"
#include "hangar/buy_items_local_handler.h"
#include "ui/diagnostics/test_run_handler.h"
#include "ui/settings/setting_handler.h"
#include "ui/settings/settings_local_handler.h"

namespace nimbrel {

// Six types are listed twice. ResBattleJoinStart, ResBattleStart, ResBattleAddPlayer and
// ResBattleAddBeacon reach TutorialHandler before BattleHandler, and ResVoiceOverQueue reaches it
// before VoiceOverHandler. TutorialHandler must stay ahead of both, or it could no longer end a
// route before they act on the record. ResUserStartSignIn goes to TestRunHandler and then to
// UserHandler. A type added to a handler here takes its place in the same order.
void RouteTable::AddServerRoutes(MessageRouter& router) {
  using enum MsgType;
  // All the handlers below are built from this router's configuration, and each call makes its own
  // set, so two routers do not share a handler from here.
  const auto& config = router.Config();
  // 1. TutorialHandler: ResTutorialStart, ResBattleAddPlayer, ResBattleStart, ResBattleAddBeacon,
  //    ResTutorialBattleStart, ResVoiceOverQueue. It alone ends routes, during the tutorial battle.
  //    It also sees ResBattleJoinStart, which it never ends, to tell a later battle from the lesson.
  router.AddRoute(
      std::vector<MsgType>{ResTutorialStart, ResBattleAddPlayer, ResBattleStart, ResBattleAddBeacon,
                           ResTutorialBattleStart, ResVoiceOverQueue, ResBattleJoinStart},
      std::make_shared<TutorialHandler>(config));
  // 2. TestRunHandler: ResTestRunMessage, ResTestRunCloseGame, ResUserStartSignIn.
  router.AddRoute(std::vector<MsgType>{ResTestRunMessage, ResTestRunCloseGame, ResUserStartSignIn},
                  std::make_shared<TestRunHandler>(config));
  // 3. The account, the configuration pushes and the server's requests.
  router.AddRoute(
      std::vector<MsgType>{ResUserRegister, ResUserSignIn, ResUserStartSignIn, ResUserWatchdog,
                           ResUserSetGameConfig, ResUserSetUserConfig, ResUserSetBattleConfig,
                           ResUserSetUsernameStart, ResUserSetUsernameResult, ResUserSessionDetails,
                           ResUserRestartGame, ResPing, ResUserTakeScreenShot},
      std::make_shared<UserHandler>(config));
  // 4. The server's asset commands.
  router.AddRoute(std::vector<MsgType>{ResAssetsCache, ResAssetsCreate, ResAssetsSetActive, ResAssetsEnable,
                                       ResAssetsLoad, ResAssetBundleUnload, ResAssetBundleOnlyKeep,
                                       ResAssetHighlight, ResAssetShowConfirm, ResAssetRename},
                  std::make_shared<AssetHandler>(config));
  // 5. The scene and music commands.
  router.AddRoute(std::vector<MsgType>{ResSceneLoad, ResSceneHangarStartCameraAnimation, ResScenePlayMusic,
                                       ResSceneShuffleMusic},
                  std::make_shared<SceneHandler>(config));
  // 6. BattleHandler: ResBattleJoinStart, ResBattleJoin, ResBattleStart, ResBattleAddEnvironment,
  //    ResBattleAddPlayer, ResBattleKillEnemy, ResBattlePlayerShot, ResBattleRespawnPlayer,
  //    ResBattleAddBeacon, ResBattleAddPickableWeapon, ResBattlePickWeapon.
  router.AddRoute(std::vector<MsgType>{ResBattleJoinStart, ResBattleJoin, ResBattleStart,
                                       ResBattleAddEnvironment, ResBattleAddPlayer, ResBattleKillEnemy,
                                       ResBattlePlayerShot, ResBattleRespawnPlayer, ResBattleAddBeacon,
                                       ResBattleAddPickableWeapon, ResBattlePickWeapon},
                  std::make_shared<BattleHandler>(config));
  // 7. SettingHandler: ResSettingsSaveStart.
  router.AddRoute(std::vector<MsgType>{ResSettingsSaveStart}, std::make_shared<SettingHandler>(config));
  // 8. VoiceOverHandler: ResVoiceOverQueue.
  router.AddRoute(std::vector<MsgType>{ResVoiceOverQueue}, std::make_shared<VoiceOverHandler>(config));
}

// ReqDesignEvent is listed for three handlers, offered first to AssetsLocalHandler, then to
// BuyItemsLocalHandler and last to SettingsLocalHandler. Both battle requests go to
// BattlesLocalHandler alone. Unlike the server's handlers, these are made without a configuration.
void RouteTable::AddLocalRoutes(MessageLocalRouter& router) {
  using enum MsgType;
  // 1. AssetsLocalHandler: ReqDesignEvent.
  router.AddRoute(std::vector<MsgType>{ReqDesignEvent}, std::make_shared<AssetsLocalHandler>());
  // 2. BattlesLocalHandler: ReqBattlePlayerShot; in a replay, ReqBattlePlayerControl.
  router.AddRoute(std::vector<MsgType>{MsgType::ReqBattlePlayerShot, MsgType::ReqBattlePlayerControl},
                  std::make_shared<BattlesLocalHandler>());
  // 3. BuyItemsLocalHandler: ReqDesignEvent.
  router.AddRoute(std::vector<MsgType>{ReqDesignEvent}, std::make_shared<BuyItemsLocalHandler>());
  // 4. SettingsLocalHandler: ReqDesignEvent.
  router.AddRoute(std::vector<MsgType>{MsgType::ReqDesignEvent}, std::make_shared<SettingsLocalHandler>());
}

// Hands over only the functions' addresses: no handler is made until one of the functions is
// called with a router. Call it before the first router is built, since the tables apply to
// routers built afterwards.
void RouteTable::Install() {
  MessageRouter::SetRouteTable(&AddServerRoutes);
  MessageLocalRouter::SetRouteTable(&AddLocalRoutes);
}

}  // namespace nimbrel
