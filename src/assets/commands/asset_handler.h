#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/routing/message_handler.h"
#include "foundation/log/logger.h"
#include "foundation/records/server_records.h"

namespace nimbrel {

class GameInstance;

/// Carries out the server's asset commands: downloads and loads of bundle lists (with or without the
/// loading screen), creation of skies, ships and objects from templates, showing, hiding, enabling and
/// renaming objects by name, unloading bundles, highlighting a button, and the question whether to
/// finish the ship's preparation early. The commands the server waits for are answered over TCP once
/// their work is complete; a command with an empty list, or with an unknown bundle or type, is never
/// answered. The hangar's own reactions route locally built creation commands through it too.
class AssetHandler : public MessageHandler {
 public:
  explicit AssetHandler(std::shared_ptr<GameConfigClass> config);

  void Handle(MessageResponse& res) override;

  void HandleResAssetsCache(MessageResponse& res);
  void HandleResAssetsLoad(MessageResponse& res);
  void HandleResAssetsSetActive(MessageResponse& res);

  /// What asking to finish the selected ship's preparation comes to: a question with its confirm type
  /// and data, or, when the ship is ready and the energy is there, the battle button made not
  /// interactable (an empty question).
  struct PreparationQuestion {
    std::string text;
    std::string confirmType;
    std::string data;
  };
  static PreparationQuestion AskToFinishPreparation(const GameConfigClass& game, const UserConfigClass& user,
                                                    int32_t serverTime);
  /// Unloads every bundle holding cached assets that the list of bundle names does not keep, and
  /// returns the names of those it unloaded.
  static std::vector<std::string> UnloadAllBut(const std::vector<std::string>& keep);

 private:
  void HandleResAssetsCreate(MessageResponse& res);
  void HandleResAssetsEnable(MessageResponse& res);
  void HandleResAssetBundleUnload(MessageResponse& res);
  void HandleResAssetBundleOnlyKeep(MessageResponse& res);
  void HandleResAssetHighlight(MessageResponse& res);
  void HandleResAssetShowConfirm(MessageResponse& res);
  void HandleResAssetRename(MessageResponse& res);
  void AssetCreate(const ResAssetCreate& msg, std::function<void()> done);

  /// Runs the command again once the session's first manifest has arrived; false when it is there.
  bool WaitForManifest(MessageResponse& res, void (AssetHandler::*handle)(MessageResponse&), bool logged);

  Logger Log = Logger::Get("AssetHandler");
};

}  // namespace nimbrel
