// Runs the engine headless over a battle set up from components and writes one frame as a PNG, to look
// at the game's drawing as a player sees it:
//   nimbrel-components-sample [PATH] [QUALITY 0-5]
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "battle_components.h"
#include "platform/engine/engine.h"
#include "platform/render/image_codec.h"
#include "platform/render/renderer.h"

int main(int argc, char** argv) {
  using namespace nimbrel;
  constexpr int kWidth = 1280;
  constexpr int kHeight = 720;
  constexpr int kFramesBeforePicture = 30;
  const std::string path = argc > 1 ? argv[1] : "/tmp/nimbrel-components.png";
  // Text that is not a number becomes 0 through atoi, which selects quality 0 and not the default
  // of 5.
  const int quality = argc > 2 ? std::atoi(argv[2]) : 5;
  ::setenv("ALSOFT_DRIVERS", "null", 0);

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nimbrel-components-sample";
  // Declared before the engine so that it is destroyed after it: the interface hook set by
  // PlaceBattle keeps a reference to this battle. It starts empty because the boot callback fills
  // it.
  std::optional<bench::BattleScene> battle;
  EngineOptions options;
  options.dataDirectory = folder;
  options.window = WindowOptions{"sample", kWidth, kHeight, false, true};
  options.steppedClock = std::make_shared<ManualTimeSource>();
  options.boot = [&](Engine& engine) {
    engine.GetRenderer().SetQualityLevel(quality);
    battle.emplace(bench::BuildBattleScene({kWidth, kHeight}, 100000));
    bench::PlaceBattle(engine, *battle);
  };
  auto engine = std::make_unique<Engine>(std::move(options));
  if (!engine->Start()) return Engine::kCannotStart;
  engine->RunFrames(kFramesBeforePicture);
  Image picture;
  // The request has to come before the Step that follows, since the picture is encoded straight
  // after that step. The callback copies the image into a local, which keeps it beyond the call.
  engine->CapturePicture([&](const Image& taken) { picture = taken; });
  engine->Step();
  const std::vector<uint8_t> png = ImageCodec::EncodePng(picture);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the summary is printed.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const RenderStats stats = engine->GetRenderer().LastStats();
  std::printf("%s: %d triangles, %d particles, %d interface quads, %d draw calls\n", path.c_str(),
              stats.triangles, stats.particles, stats.interfaceQuads, stats.drawCalls);
  // The engine goes first because its data directory is the folder removed next. The error_code
  // overload does not throw on a failed removal, so a leftover folder leaves the exit code
  // unchanged.
  engine.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return Engine::kCleanExit;
}
