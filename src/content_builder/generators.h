#pragma once
// The generators, one for each kind of source, each defined beside its own work.

#include "content_builder/generator.h"

namespace nimbrel {

const Generator& PictureGenerator();      // .svg: a picture, icon or frame, through rsvg-convert
const Generator& ModelCopyGenerator();    // .glb: a model an artist made, checked and copied
const Generator& MeshGenerator();         // .mesh.json: a faceted model from a few shapes
const Generator& SkyGenerator();          // .sky.json: a cube map of stars and nebulae
const Generator& EffectSoundGenerator();  // .sound.json: a synthesiser patch
const Generator& MusicGenerator();        // .music.json: a score for the synthesiser
const Generator& VoiceLineGenerator();    // .voice.json: words spoken by espeak-ng
const Generator& FontGenerator();         // .font.json: a system font with its licence
const Generator& LocaleGenerator();       // .locale.json: a table of translations

}  // namespace nimbrel
