#pragma once

#include <functional>
#include <memory>

#include "platform/core/image.h"
#include "platform/render/texture.h"
#include "platform/text/font.h"
#include "platform/text/glyph_atlas.h"

namespace nimbrel {

/// What every text of the interface shares: the glyph atlas its glyphs are drawn into, the textures
/// that carry the atlas's pages to the renderer, and the font a text without one of its own uses.
namespace UiResources {

/// Makes or refreshes the texture of one atlas page; `previous` is the page's texture so far, or
/// null. The default uploads to the graphics card, so it needs the window's context.
using TextureMaker =
    std::function<std::shared_ptr<Texture>(const Image& page, std::shared_ptr<Texture> previous)>;

GlyphAtlas& Atlas();
/// The texture showing atlas page `page` as it is now, uploaded again when its pixels have changed.
std::shared_ptr<Texture> PageTexture(int page);
/// A test without a graphics card makes no textures: give a maker that returns null.
void SetTextureMaker(TextureMaker maker);

std::shared_ptr<const Font> DefaultFont();
void SetDefaultFont(std::shared_ptr<const Font> font);

/// Drops the page textures and the atlas, before the window's context goes away.
void Reset();
/// Changes at every Reset, so that texts lay themselves out again in the new atlas.
uint64_t Generation();

}  // namespace UiResources
}  // namespace nimbrel
