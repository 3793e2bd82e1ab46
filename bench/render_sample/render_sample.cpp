// Draws one battle frame and writes it as a PNG, to look at the drawing as a player sees it:
//   nimbrel-render-sample [PATH] [QUALITY 0-5] [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/render/image_codec.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"
#include "render_scene.h"

int main(int argc, char** argv) {
  using namespace nimbrel;
  const std::string path = argc > 1 ? argv[1] : "/tmp/nimbrel-battle.png";
  const int quality = argc > 2 ? std::atoi(argv[2]) : 5;
  // Width and height count only as a pair: with a width alone, argc is 4 and the picture stays at
  // 1280 x 720.
  const int width = argc > 4 ? std::atoi(argv[3]) : 1280;
  const int height = argc > 4 ? std::atoi(argv[4]) : 720;
  try {
    // The renderer is built on this window and declared after it, so it is destroyed first, also
    // when an exception leaves the block.
    Window window(WindowOptions{"sample", width, height, false, true});
    Renderer renderer(window);
    renderer.SetQualityLevel(quality);
    bench::BattleScene scene = bench::BuildBattleScene({width, height}, 100000);
    // The picture is requested before the frame is drawn and taken after it, so these three calls
    // must keep their order.
    renderer.RequestPicture();
    renderer.Draw(scene.frame);
    const std::vector<uint8_t> png = ImageCodec::EncodePng(renderer.TakePicture());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::printf("%s: %d triangles, %d particles, %d interface quads, %d draw calls\n", path.c_str(),
                renderer.LastStats().triangles, renderer.LastStats().particles,
                renderer.LastStats().interfaceQuads, renderer.LastStats().drawCalls);
  } catch (const std::exception& e) {
    // Standard exceptions from opening the window through to encoding end up here as a message and
    // exit code 1.
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
