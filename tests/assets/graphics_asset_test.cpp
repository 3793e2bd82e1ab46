/*
 * Packs a one-triangle model, a small picture and a torn picture into one bundle, serves it
 * locally and checks what the asset loader hands back for each. The helpers produce the model and
 * picture bytes in memory. The fixture opens the window before the test body, because loading a
 * mesh or texture needs a graphics context. The first load has to run frames until the bundle has
 * arrived; the requests after it are answered inside the call. Unloading comes last, while the
 * window is still open.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "assets/asset_loader.h"
#include "bundle_fixture.h"
#include "platform/core/image.h"
#include "platform/render/image_codec.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/window/window.h"

namespace nimbrel::testing {
namespace {

// Appends the lowest byte first whatever the machine's own byte order, so 0x46546C67 goes out as
// 67 6C 54 46, the letters glTF.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

/// One triangle in glTF binary form.
std::string TriangleGlb() {
  // The accessor reads three VEC3 of 32-bit floats, 3 * 3 * 4 = 36 bytes. Both byteLength values
  // must stay equal to the size of `corners` below.
  std::string json = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],
    "meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],
    "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}],
    "bufferViews":[{"buffer":0,"byteLength":36}],"buffers":[{"byteLength":36}]})";
  while (json.size() % 4) json += ' ';
  const float corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  std::string bin(sizeof corners, '\0');
  std::memcpy(bin.data(), corners, sizeof corners);
  std::string out;
  PutU32(out, 0x46546C67);  // "glTF"
  PutU32(out, 2);
  // The total counts the 12-byte file header and an 8-byte header for each of the two chunks.
  // Chunks must end on four-byte boundaries: the JSON is padded with spaces for that, and the 36
  // bytes of corners already fit.
  PutU32(out, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  PutU32(out, static_cast<uint32_t>(json.size()));
  PutU32(out, 0x4E4F534A);  // "JSON"
  out += json;
  PutU32(out, static_cast<uint32_t>(bin.size()));
  PutU32(out, 0x004E4942);  // "BIN"
  return out + bin;
}

std::string Png() {
  const Image image(2, 2, 3);
  const auto bytes = ImageCodec::EncodePng(image);
  return {bytes.begin(), bytes.end()};
}

/// Meshes and pictures go to the graphics card, so these load under a headless window.
class GraphicsAssetTest : public BundleTest {
 protected:
  void SetUp() override {
    try {
      window = std::make_unique<Window>(WindowOptions{"asset test", 64, 64, false, true});
    } catch (const std::exception& problem) {
      // A skip raised in SetUp also keeps the test body from running, so `window` is never null
      // there.
      GTEST_SKIP() << "This machine cannot draw offscreen: " << problem.what();
    }
  }
  // Destroyed before the base fixture's members, the bundle cache among them.
  std::unique_ptr<Window> window;
};

TEST_F(GraphicsAssetTest, LoadsMeshesAndPicturesAndCopiesThem) {
  const std::string hull = MakeBundle({{"Assets/Prefabs/Hulls/Hull.glb", TriangleGlb()},
                                       {"Assets/Prefabs/Hulls/Skin.png", Png()},
                                       {"Assets/Prefabs/Hulls/Scratched.png", "\x89PNG but torn"}});
  Serve("hulls", hull);
  server.Start();
  Publish({Entry("hulls", "hulls", hull)});

  std::shared_ptr<Mesh> mesh, meshCopy;
  AssetLoader::Load<Mesh>("Hulls.prefab", "Hull.glb", [&](auto loaded) { mesh = loaded; });
  ASSERT_TRUE(RunUntil([&] { return mesh != nullptr; }));
  EXPECT_EQ(mesh->TriangleCount(), 1);
  // No frames run between this call and the check below: the mesh is already loaded, so the copy
  // arrives before Create returns.
  AssetLoader::Create<Mesh>("Hulls.prefab", "Hull.glb", [&](auto copy) { meshCopy = copy; });
  ASSERT_TRUE(meshCopy);
  EXPECT_NE(meshCopy, mesh);

  std::shared_ptr<Texture> skin;
  AssetLoader::Create<Texture>("Hulls.prefab", "Skin.png", [&](auto copy) { skin = copy; });
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->Width(), 2);

  // Tells a callback that came with nothing from one that never came, which an empty result alone
  // could not.
  bool answered = false;
  AssetLoader::Load<Texture>("Hulls.prefab", "Scratched.png", [&](auto loaded) {
    answered = true;
    EXPECT_FALSE(loaded);
  });
  EXPECT_TRUE(answered);
  EXPECT_TRUE(Logged("The picture Assets/Prefabs/Hulls/Scratched.png cannot be read"));
  // The cache would otherwise hold graphics resources past the window that made them.
  AssetLoader::UnLoad("Hulls.prefab");
  // The bundle itself can still be looked up after unloading; its loaded assets are what is gone.
  EXPECT_TRUE(AssetLoader::Bundles().Get("Hulls.prefab")->LoadedAssets().empty());
}

}  // namespace
}  // namespace nimbrel::testing
