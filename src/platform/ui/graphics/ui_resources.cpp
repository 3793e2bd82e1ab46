/*
 * Keeps one set of text resources for the whole process in a function-local static and hands out
 * its pieces. PageTexture compares the version of an atlas page with the version last turned into
 * a texture, and calls the maker only when they differ or no texture exists. Reset starts over
 * with an empty atlas and raises the generation, by which layouts made from the old atlas are
 * known to be stale.
 */
#include "platform/ui/graphics/ui_resources.h"

#include <vector>

namespace nimbrel::UiResources {
namespace {

struct PageTextureState {
  std::shared_ptr<Texture> texture;
  uint64_t version = 0;
};

struct Shared {
  std::unique_ptr<GlyphAtlas> atlas = std::make_unique<GlyphAtlas>();
  std::vector<PageTextureState> pages;
  TextureMaker maker;
  std::shared_ptr<const Font> defaultFont;
  uint64_t generation = 0;
};

Shared& State() {
  static Shared shared;
  return shared;
}

std::shared_ptr<Texture> Upload(const Image& page, std::shared_ptr<Texture> previous) {
  if (previous) {
    previous->Update(page);
    return previous;
  }
  // Glyphs are drawn at the size they are shown, so they need no smaller copies.
  return Texture::Create(page, TextureOptions{false, false});
}

}  // namespace

GlyphAtlas& Atlas() {
  return *State().atlas;
}

std::shared_ptr<Texture> PageTexture(int page) {
  Shared& state = State();
  const auto& pages = state.atlas->Pages();
  if (page < 0 || static_cast<size_t>(page) >= pages.size()) return nullptr;
  // The atlas may have gained pages since the last call; their new entries hold no texture, so the
  // maker runs on first request.
  if (state.pages.size() < pages.size()) state.pages.resize(pages.size());
  PageTextureState& entry = state.pages[static_cast<size_t>(page)];
  const GlyphAtlas::Page& source = pages[static_cast<size_t>(page)];
  // A maker that returns null leaves the entry empty, so it is asked again at the next request.
  if (!entry.texture || entry.version != source.version) {
    const TextureMaker& maker = state.maker ? state.maker : TextureMaker(Upload);
    entry.texture = maker(source.image, entry.texture);
    entry.version = source.version;
  }
  return entry.texture;
}

void SetTextureMaker(TextureMaker maker) {
  State().maker = std::move(maker);
}

std::shared_ptr<const Font> DefaultFont() {
  return State().defaultFont;
}

void SetDefaultFont(std::shared_ptr<const Font> font) {
  State().defaultFont = std::move(font);
}

// The old atlas is destroyed here, so a reference kept from Atlas() dangles afterwards. The maker
// and the default font stay.
void Reset() {
  Shared& state = State();
  state.pages.clear();
  state.atlas = std::make_unique<GlyphAtlas>();
  ++state.generation;
}

uint64_t Generation() {
  return State().generation;
}

}  // namespace nimbrel::UiResources
