#include "app/route_table.h"

#include <memory>

#include "client/routing/message_local_router.h"
#include "client/routing/message_router.h"
#include "client/sign_in/user_handler.h"
#include "hangar/assets_local_handler.h"
#include "hangar/buy_items_local_handler.h"

namespace nimbrel {

void RouteTable::AddServerRoutes(MessageRouter& router) {
  using enum MsgType;
  const auto& config = router.Config();
  // 1. TutorialHandler: ResTutorialStart, ResBattleAddPlayer, ResBattleStart, ResBattleAddBeacon,
  //    ResTutorialBattleStart, ResVoiceOverQueue. It alone ends routes, during the tutorial battle.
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
  // 7. SettingHandler: ResSettingsSaveStart.
  // 8. VoiceOverHandler: ResVoiceOverQueue.
}

void RouteTable::AddLocalRoutes(MessageLocalRouter& router) {
  using enum MsgType;
  // 1. AssetsLocalHandler: ReqDesignEvent.
  router.AddRoute(std::vector<MsgType>{ReqDesignEvent}, std::make_shared<AssetsLocalHandler>());
  // 2. BattlesLocalHandler: ReqBattlePlayerShot.
  // 3. BuyItemsLocalHandler: ReqDesignEvent.
  router.AddRoute(std::vector<MsgType>{ReqDesignEvent}, std::make_shared<BuyItemsLocalHandler>());
  // 4. SettingsLocalHandler: ReqDesignEvent.
}

void RouteTable::Install() {
  MessageRouter::SetRouteTable(&AddServerRoutes);
  MessageLocalRouter::SetRouteTable(&AddLocalRoutes);
}

}  // namespace nimbrel
