// Draws the hangar screen and the warehouse from the built bundles into PNGs, in one language and
// picture size, so that a person can look at them as the player would:
//   nimbrel-hangar-preview CONTENT_DIR OUT_PREFIX WIDTH HEIGHT english|arabic
// It fills the screens with a pilot who has two ships, a mining collector and a ship being prepared.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/component_table.h"
#include "built_bundle.h"
#include "client/session/session_configs.h"
#include "foundation/scene/registry.h"
#include "hangar/interface002_hangar.h"
#include "hangar/item_card_loader.h"
#include "hangar/ui_swipe_controller.h"
#include "hangar/warehouse_utils.h"
#include "platform/bundles/bundle_archive.h"
#include "platform/render/image_codec.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/component_types.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas/canvases.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/sprite.h"
#include "platform/ui/graphics/ui_resources.h"
#include "platform/ui/ui_components.h"
#include "platform/window/window.h"
#include "ui/i18n/i18n.h"
#include "ui/i18n/resource_fonts.h"

namespace nimbrel {

namespace {

// The game's own component table, so that the screens draw with every class the game has.
void Register() {
  RegisterUiComponents();
  ComponentTable::RegisterAll();
  // Has to be in place before Run adds the hangar to the registry, which asks the screen for its
  // objects through this hook.
  FileHangarScreens();
}

// Draws the scene's interface over a plain background and writes it as a PNG. The one camera is
// there for its clear colour; what shows on top comes from the canvases collected at this moment,
// so changes to the scene need a frame before the call.
void Save(Renderer& renderer, Scene& scene, glm::ivec2 screen, const std::string& path) {
  FrameDescription description;
  Camera camera;
  camera.clearMode = ClearMode::SolidColor;
  camera.backgroundColor = Color::Hex(0x1B2A4AFF);
  description.cameras.push_back(camera);
  description.interface = Canvases::Collect(scene, screen);
  // The picture is asked for before Draw, so that this very frame is the one kept for TakePicture.
  renderer.RequestPicture();
  renderer.Draw(description);
  const std::vector<uint8_t> png = ImageCodec::EncodePng(renderer.TakePicture());
  // The stream is a temporary, so it is closed at the end of this statement, before the path is
  // printed.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::printf("%s\n", path.c_str());
}

/// The pictures the game loads from the bundle when a card is drawn.
void PutPictures(SceneObject& container, const std::string& item, BuiltBundle& bundle) {
  // Pictures are numbered from 0 in the order of the children. A card without content or
  // screenshot is passed over but still uses up its number, so the later cards keep theirs.
  int i = 0;
  for (SceneObject* card : container.Children()) {
    auto* content = card->GetComponent<ItemCard>();
    auto sprite =
        std::static_pointer_cast<Sprite>(bundle.Resolve(typeid(Sprite), item + std::to_string(i++) + ".png"));
    if (content && content->Screenshot) content->Screenshot->SetSprite(sprite);
  }
}

/// Places every card of a carousel at once around its centre, as the warehouse does when it opens.
void PlaceCards(SceneObject& container, int centre) {
  // The scroll settings come from the current session's game config, so Run has to set the session
  // before it places cards.
  int i = 0;
  for (SceneObject* card : container.Children())
    UIUtils::LoadItem(*ConfigProvider::GetGameConfig()->WarehouseScrollAnimation, centre, i++, *card);
}

// The window and renderer come first, because pictures from the bundles go to the graphics card.
// The session, language and font follow, and only then are screens created. The hangar and the
// warehouse share one scene and are shown one after the other.
int Run(const std::string& content, const std::string& out, int width, int height, bool arabic) {
  Window window(WindowOptions{"hangar preview", width, height, false, true});
  Renderer renderer(window);
  // Taken from the renderer and not from width and height, so that the canvases are laid out at
  // the size really drawn.
  const glm::ivec2 screen = renderer.PictureSize();
  auto time = std::make_shared<ManualTimeSource>();
  Scene scene(time);
  Register();
  Canvases::SetScreenSize(screen);

  auto game = std::make_shared<GameConfigClass>();
  auto user = std::make_shared<UserConfigClass>();
  user->SettingLanguage = arabic ? SystemLanguage::Arabic : SystemLanguage::English;
  user->Gold = 1240;
  user->Trophies = 420;
  user->EnergyCubes = 26;
  user->SpaceShipUnlockLevel = 2;
  user->ServerTime = 100000;
  // Times are set relative to ServerTime. The ship was last used a minute before it, at 99940, and
  // the collector was last emptied an hour before it, at 96400.
  user->SpaceshipLastUsed[0] = user->ServerTime - 60;
  user->Collectors[0]->state = CollectorState::Mining;
  user->Collectors[0]->LastCollectionTimeStamp = user->ServerTime - 3600;
  auto configs = std::make_shared<SessionConfigs>(game, user);
  ConfigProvider::SetCurrentSession(configs);
  // The chosen language sits in the session's user config, so the session is set before this runs.
  I18n::InitConfig();
  UiResources::SetDefaultFont(ResourceFonts::Get("Fonts/GOTHIC", {"Fonts/CairoBlack"}));

  auto hangar = std::make_shared<BuiltBundle>(content + "/interface002hangar.bundle", "Interface002Hangar");
  auto warehouse =
      std::make_shared<BuiltBundle>(content + "/interface003warehouse.bundle", "Interface003Warehouse");

  // The bundle serves twice: it supplies the prefab and, as the resolver, the pictures the prefab
  // names.
  SceneObject& screenRoot = hangar->Create(scene, "Interface002Hangar.prefab", hangar);
  // Named before it is added, since objects in the registry are looked up by name.
  screenRoot.SetName("Interface002Hangar");
  Registry::Add(screenRoot);
  screenRoot.SetActive(true);
  // Work that runs on from one frame to the next gets three steps of a sixtieth of a second before
  // the picture is taken.
  for (int frame = 0; frame < 3; ++frame) {
    time->Advance(1.0 / 60);
    scene.Frame();
  }
  Save(renderer, scene, screen, out + "-hangar.png");

  // The collectors panel open.
  if (auto* panel = screenRoot.FindInChildren("CollectorsPanel", true)) panel->SetLocalPosition({0, -3, 0});
  // The clock is not moved, so the frame takes up the panel's new place without any time passing
  // for the rest of the screen.
  scene.Frame();
  Save(renderer, scene, screen, out + "-collectors.png");

  // The collect dialog, then the pilot-name dialog, each where the hangar shows it.
  for (const auto& [dialog, name] :
       {std::pair{"CollectPnl", "collect"}, std::pair{"SelectUsernameDialog", "name"}}) {
    SceneObject* shown = screenRoot.FindInChildren(dialog, true);
    if (!shown) continue;
    // Each dialog is put back where it was after its picture, or the first would still show in the
    // second one's. A dialog the prefab does not have is skipped and gets no file.
    const glm::vec3 parked = shown->LocalPosition();
    shown->SetLocalPosition({0, 0, 0});
    scene.Frame();
    Save(renderer, scene, screen, out + "-" + name + ".png");
    shown->SetLocalPosition(parked);
  }
  // Both screens live in the same scene, so the hangar is switched off to keep it out of the
  // warehouse pictures.
  screenRoot.SetActive(false);

  SceneObject& store = warehouse->Create(scene, "Interface003Warehouse.prefab", warehouse);
  SceneObject* panel = store.FindInChildren("Interface003WarehousePanel", true);
  panel->GetComponent<RectTransform>()->SetAnchoredPosition3D({0, 0, 0});
  store.SetActive(true);
  SceneObject* ships = store.FindInChildren("SpaceshipContainer", true);
  // One card for each ship in the game config. The names count from 1, while PutPictures counts
  // the files from 0. The cards have to hang in the container before Refresh, PlaceCards and
  // PutPictures, which work on what is there.
  for (size_t i = 0; i < game->SpaceshipsContainer.size(); ++i) {
    SceneObject& card = warehouse->Create(scene, "SpaceshipContainerEntry.prefab", warehouse);
    card.SetName("SelectSpaceship" + std::to_string(i + 1));
    card.SetParent(ships, false);
  }
  WarehouseUtils::SetActivePanel(WarehousePanels::SpaceshipsPanel);
  ships->GetComponent<LoadSpaceshipContent>()->Refresh(true);
  // Centres on the second card, as positions count from 0; the weapons below centre on their
  // first.
  PlaceCards(*ships, 1);
  PutPictures(*ships, "Spaceship", *warehouse);
  for (int frame = 0; frame < 3; ++frame) {
    time->Advance(1.0 / 60);
    scene.Frame();
  }
  Save(renderer, scene, screen, out + "-ships.png");

  SceneObject* weapons = store.FindInChildren("WeaponContainer", true);
  for (size_t i = 0; i < game->WeaponsContainer.size(); ++i) {
    SceneObject& card = warehouse->Create(scene, "WeaponContainerEntry.prefab", warehouse);
    card.SetName("SelectWeapon" + std::to_string(i + 1));
    card.SetParent(weapons, false);
  }
  WarehouseUtils::SetActivePanel(WarehousePanels::WeaponsPanel);
  // Without the bundle server the warehouse cannot make its cards; the preview made them itself.
  auto* weaponLoader = weapons->GetComponent<LoadWeaponContent>();
  // The loader gets its scroll settings by hand, and before Refresh, which is the first call made
  // on it here.
  weaponLoader->WarehouseScrollConfig = game->WarehouseScrollAnimation;
  weaponLoader->Refresh(true);
  PlaceCards(*weapons, 0);
  PutPictures(*weapons, "Weapon", *warehouse);
  for (int frame = 0; frame < 3; ++frame) {
    time->Advance(1.0 / 60);
    scene.Frame();
  }
  Save(renderer, scene, screen, out + "-weapons.png");
  // The session and the interface's shared resources outlive this function, so they are let go
  // here, while the window and renderer still exist; those two are destroyed last, on return.
  ConfigProvider::SetCurrentSession({});
  UiResources::Reset();
  return 0;
}

}  // namespace
}  // namespace nimbrel

int main(int argc, char** argv) {
  // Five arguments and the program's own name make six. A wrong call ends with 2, an exception
  // while drawing with 1.
  if (argc < 6) {
    std::fprintf(stderr,
                 "usage: nimbrel-hangar-preview CONTENT_DIR OUT_PREFIX WIDTH HEIGHT english|arabic\n");
    return 2;
  }
  try {
    // Only the exact word arabic selects Arabic; any other fifth argument gives English. A width
    // or height that is not a number reads as 0.
    return nimbrel::Run(argv[1], argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                        std::string(argv[5]) == "arabic");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
