#pragma once

#include <memory>
#include <string_view>

#include "platform/text/font.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {

/// The rich text of the battle HUD: it shows the translation of a text in one of two fonts set in the
/// scene, the Arabic one while the player plays in Arabic. Unlike the panels' text it does not
/// translate what the scene wrote; the HUD sets every text itself.
class I18nTextMesh : public UiText {
 public:
  std::shared_ptr<const Font> enFontAsset;
  std::shared_ptr<const Font> arFontAsset;

  void SetTextMesh(std::string_view text);

  NIMBREL_COMPONENT(I18nTextMesh, UiText, enFontAsset, arFontAsset)
};

}  // namespace nimbrel
