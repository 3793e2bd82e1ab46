#include "app/route_table.h"

#include <memory>

#include "battle/run/battle_handler.h"
#include "battle/tutorial/tutorial_handler.h"
#include "client/routing/message_local_router.h"
#include "client/routing/message_router.h"
#include "client/sign_in/user_handler.h"

namespace nimbrel {

void RouteTable::AddServerRoutes(MessageRouter& router) {
  using enum MsgType;
  const auto& config = router.Config();
  // 1. TutorialHandler: ResTutorialStart, ResBattleAddPlayer, ResBattleStart, ResBattleAddBeacon,
  //    ResTutorialBattleStart, ResVoiceOverQueue. It alone ends routes, during the tutorial battle.
  router.AddRoute(std::vector<MsgType>{ResTutorialStart, ResBattleAddPlayer, ResBattleStart,
                                       ResBattleAddBeacon, ResTutorialBattleStart, ResVoiceOverQueue},
                  std::make_shared<TutorialHandler>(config));
  // 2. TestRunHandler: ResTestRunMessage, ResTestRunCloseGame, ResUserStartSignIn.
  // 3. The account, the configuration pushes and the server's requests.
  router.AddRoute(
      std::vector<MsgType>{ResUserRegister, ResUserSignIn, ResUserStartSignIn, ResUserWatchdog,
                           ResUserSetGameConfig, ResUserSetUserConfig, ResUserSetBattleConfig,
                           ResUserSetUsernameStart, ResUserSetUsernameResult, ResUserSessionDetails,
                           ResUserRestartGame, ResPing, ResUserTakeScreenShot},
      std::make_shared<UserHandler>(config));
  // 4. AssetHandler: ResAssetsCache, ResAssetsCreate, ResAssetsSetActive, ResAssetsEnable, ResAssetsLoad,
  //    ResAssetBundleUnload, ResAssetBundleOnlyKeep, ResAssetHighlight, ResAssetShowConfirm, ResAssetRename.
  // 5. SceneHandler: ResSceneLoad, ResSceneHangarStartCameraAnimation, ResScenePlayMusic,
  // ResSceneShuffleMusic.
  // 6. BattleHandler: ResBattleJoinStart, ResBattleJoin, ResBattleStart, ResBattleAddEnvironment,
  //    ResBattleAddPlayer, ResBattleKillEnemy, ResBattlePlayerShot, ResBattleRespawnPlayer,
  //    ResBattleAddBeacon, ResBattleAddPickableWeapon, ResBattlePickWeapon.
  router.AddRoute(std::vector<MsgType>{ResBattleJoinStart, ResBattleJoin, ResBattleStart,
                                       ResBattleAddEnvironment, ResBattleAddPlayer, ResBattleKillEnemy,
                                       ResBattlePlayerShot, ResBattleRespawnPlayer, ResBattleAddBeacon,
                                       ResBattleAddPickableWeapon, ResBattlePickWeapon},
                  std::make_shared<BattleHandler>(config));
  // 7. SettingHandler: ResSettingsSaveStart.
  // 8. VoiceOverHandler: ResVoiceOverQueue.
}

void RouteTable::AddLocalRoutes(MessageLocalRouter& router) {
  (void)router;
  // 1. AssetsLocalHandler: ReqDesignEvent.
  // 2. BattlesLocalHandler: ReqBattlePlayerShot; in a replay, ReqBattlePlayerControl.
  router.AddRoute(std::vector<MsgType>{MsgType::ReqBattlePlayerShot, MsgType::ReqBattlePlayerControl},
                  std::make_shared<BattlesLocalHandler>());
  // 3. BuyItemsLocalHandler: ReqDesignEvent.
  // 4. SettingsLocalHandler: ReqDesignEvent.
}

void RouteTable::Install() {
  MessageRouter::SetRouteTable(&AddServerRoutes);
  MessageLocalRouter::SetRouteTable(&AddLocalRoutes);
}

}  // namespace nimbrel
