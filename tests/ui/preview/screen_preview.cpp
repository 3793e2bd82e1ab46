// Draws an interface template over a scene, in English or Arabic at a chosen size, into a PNG, for a
// person to look at: not run by ctest.
//
//   nimbrel-screen-preview message|screenshot|perf|BUNDLE_FILE:ASSET english|arabic WIDTHxHEIGHT OUT.png

#include <cstdio>
#include <fstream>
#include <string>

#include "app/component_table.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/bundles/bundle_archive.h"
#include "platform/components/camera_component.h"
#include "platform/engine/engine.h"
#include "platform/render/image_codec.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/sprite.h"
#include "ui/built_in_templates.h"
#include "ui/diagnostics/perf_collector.h"
#include "ui/dialogs/dialog_message.h"
#include "ui/dialogs/dialog_screenshot.h"
#include "ui/i18n/i18n.h"

namespace nimbrel {
namespace {

/// The sprites of one bundle file, for a template read from it.
class ArchiveAssets final : public AssetResolver {
 public:
  ArchiveAssets(std::shared_ptr<BundleArchive> archive, std::string base)
      : archive(std::move(archive)), base(std::move(base)) {}
  // Names are looked up in the template's own folder: with base "shop", "icon.png" is read from
  // Assets/Prefabs/shop/icon.png. A missing entry, or a request for anything but a Sprite, gives
  // null. Nothing is cached, so asking twice for one name decodes two textures.
  std::shared_ptr<void> Resolve(std::type_index kind, std::string_view name) override {
    const auto bytes = archive->Read("Assets/Prefabs/" + base + "/" + std::string(name));
    if (!bytes || kind != std::type_index(typeid(Sprite))) return nullptr;
    auto texture = Texture::Decode(*bytes);
    const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Sprite::Create(texture, whole, glm::vec2(0.5f), Sprite::kDefaultPixelsPerUnit);
  }

 private:
  std::shared_ptr<BundleArchive> archive;
  std::string base;
};

void ShowBundleTemplate(const std::string& fileAndAsset) {
  // The last colon splits the argument, so a path with a colon of its own still works:
  // C:/ui/a.bundle:menu.json gives the file C:/ui/a.bundle and the asset menu.json.
  const size_t colon = fileAndAsset.rfind(':');
  const std::string file = fileAndAsset.substr(0, colon);
  const std::string asset = fileAndAsset.substr(colon + 1);
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first argument keep this line from being read as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto archive = BundleArchive::Open(std::move(bytes));
  if (!archive) throw std::runtime_error("not a bundle: " + file);
  // The folder defaults to the asset's name up to its first dot. A listed path that ends in the
  // asset replaces it, and the last match wins. For Assets/Prefabs/shop/menu.json, 15 skips
  // "Assets/Prefabs/" and 29 - 15 - 9 - 1 leaves the 4 letters of "shop". This counts on matching
  // paths having that prefix.
  std::string base = asset.substr(0, asset.find('.'));
  for (const std::string& path : archive->AssetPaths()) {
    if (path.ends_with("/" + asset)) base = path.substr(15, path.size() - 15 - asset.size() - 1);
  }
  const auto text = archive->Read("Assets/Prefabs/" + base + "/" + asset);
  if (!text) throw std::runtime_error("no " + asset + " in " + file);
  Template parsed = Template::Parse(std::string(text->begin(), text->end()), asset);
  // The resolver shares ownership of the archive, which therefore stays open for as long as the
  // resolver is held.
  parsed.SetAssetResolver(std::make_shared<ArchiveAssets>(archive, base));
  SceneObject& made = parsed.Instantiate(Scene::Current());
  made.SetName(parsed.Name());
  made.SetActive(true);
  // A screen's panel starts parked far away; show it as its screen would.
  if (made.ChildCount() > 0) {
    if (auto* panel = made.Child(0).GetComponent<RectTransform>()) panel->SetAnchoredPosition(glm::vec2(0));
  }
}

/// Something behind the dialogs to blur: bars of colour under a camera.
void Backdrop(Scene& scene) {
  SceneObject& camera = Registry::CreateDefaultCamera();
  (void)camera;
  // The bars are placed by anchors with a zero sizeDelta, so they fill their share of any picture
  // size: at a width of 1280 their edges fall at about 422 and 845.
  const char* kBars = R"({"name": "Backdrop", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1920, 1080], "screenMatchMode": 1}}],
    "children": [
     {"name": "A", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.33, 1], "sizeDelta": [0, 0]}},
                                 {"type": "UiImage", "fields": {"color": "#1F3A60"}}]},
     {"name": "B", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.33, 0], "anchorMax": [0.66, 1], "sizeDelta": [0, 0]}},
                                 {"type": "UiImage", "fields": {"color": "#5A2A55"}}]},
     {"name": "C", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.66, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                 {"type": "UiImage", "fields": {"color": "#20504A"}}]}]})";
  Template::Parse(kBars, "backdrop").Instantiate(scene);
}

}  // namespace
}  // namespace nimbrel

int main(int argc, char** argv) {
  using namespace nimbrel;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s message|screenshot|perf|BUNDLE:ASSET english|arabic WxH OUT.png\n",
                 argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  // Any word other than exactly "arabic" gives English.
  const bool arabic = std::string(argv[2]) == "arabic";
  int width = 1280, height = 720;
  // What does not parse keeps its default: "800" alone gives 800x720, and a word gives 1280x720.
  std::sscanf(argv[3], "%dx%d", &width, &height);
  const std::string out = argv[4];
  // Filled in by the boot step for "perf" only and null otherwise. It is declared before the
  // engine and so destroyed after it.
  std::shared_ptr<PerfCollector> collector;

  EngineOptions options;
  options.window.headless = true;
  options.window.width = width;
  options.window.height = height;
  options.dataDirectory = std::filesystem::temp_directory_path() / "nimbrel-screen-preview";
  options.catchSignals = false;
  options.registerComponents = &ComponentTable::RegisterAll;
  options.boot = [&](Engine& engine) {
    ConfigProvider::GetUserConfig()->SettingLanguage =
        arabic ? SystemLanguage::Arabic : SystemLanguage::English;
    // InitConfig loads the table of the language it finds, so the language has to be set just
    // before. The backdrop then goes in ahead of the dialog that blurs it.
    I18n::InitConfig();
    Backdrop(engine.GetScene());
    if (what == "message") {
      DialogMessage::Show("Error", "Failed to connect to the server. Please check your internet connection.",
                          {});
    } else if (what == "screenshot") {
      Image shot(320, 180, 4);
      for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
          uint8_t* p = shot.Row(y) + x * 4;
          p[0] = static_cast<uint8_t>(x * 255 / 320);
          p[1] = static_cast<uint8_t>(y * 255 / 180);
          p[2] = 160;
          p[3] = 255;
        }
      DialogScreenshot::ShowInputMessageBox("Please provide a comment.", {}, shot);
    } else if (what == "perf") {
      PerfCollectorClass config;
      config.UIEnabled = true;
      config.SampleCount = 10;
      collector = PerfCollector::Make(config, BuiltInTemplates::Instantiate(PerfCollector::kOverlayTemplate),
                                      nullptr, nullptr);
    } else {
      // Every other word ends up here, a misspelt "message" included, and is taken as a bundle
      // argument.
      ShowBundleTemplate(what);
    }
  };
  Engine engine(options);
  if (!engine.Start()) return 1;
  // Thirty frames pass before the picture is asked for. For "perf" that is also three times the
  // collector's SampleCount of 10.
  for (int frame = 0; frame < 30; ++frame) {
    if (collector) collector->UpdateTime();
    engine.Step();
  }
  Image picture;
  // The callback only receives the picture while a frame runs, so the Step after the request is
  // needed before `picture` is encoded. `taken` is copied because it is only lent to the callback.
  engine.CapturePicture([&](const Image& taken) { picture = taken; });
  engine.Step();
  const std::vector<uint8_t> png = ImageCodec::EncodePng(picture);
  std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  return 0;
}
