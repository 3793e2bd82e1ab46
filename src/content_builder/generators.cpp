/*
 * Looks a file name up among the generators' suffixes and keeps the longest match, or null when
 * nothing fits.
 */
#include "content_builder/generators.h"

#include <array>

namespace nimbrel {

const Generator* FindGenerator(std::string_view fileName) {
  static const std::array<const Generator*, 9> all = {
      &PictureGenerator(),   &ModelCopyGenerator(),   &MeshGenerator(),
      &SkyGenerator(),       &EffectSoundGenerator(), &MusicGenerator(),
      &VoiceLineGenerator(), &FontGenerator(),        &LocaleGenerator(),
  };
  const Generator* best = nullptr;
  for (const Generator* generator : all) {
    // A name that is nothing but the suffix does not match it; between equal lengths the earlier
    // entry stays.
    const std::string_view suffix = generator->Suffix();
    if (fileName.size() > suffix.size() && fileName.ends_with(suffix) &&
        (!best || suffix.size() > best->Suffix().size()))
      best = generator;
  }
  return best;
}

}  // namespace nimbrel
