/*
 * Picks the font and the translation anew at each call, by the player's current language.
 */
#include "ui/i18n/i18n_text_mesh.h"

#include "ui/i18n/i18n.h"

namespace nimbrel {

void I18nTextMesh::SetTextMesh(std::string_view text) {
  SetFont(I18n::GetLocale() == SystemLanguage::Arabic ? arFontAsset : enFontAsset);
  SetText(I18n::Instance().__(text, true, false));
}

}  // namespace nimbrel
