#pragma once

namespace nimbrel {

/// What each of the six graphics quality levels costs and shows, from 0 (fastest) to 5 (the finest).
struct QualitySettings {
  bool perPixelLighting = true;  // below it, light is worked out per vertex and blended across faces
  bool specular = true;          // the key light's highlight on smooth surfaces
  int maxPointLights = 4;        // weapon and explosion lights that reach lit surfaces
  float particleShare = 1;       // the share of particles drawn
  bool mipmaps = true;           // textures far away stay calm instead of shimmering
  int anisotropy = 1;            // sharper textures seen edge-on
  bool bloom = false;            // bright shots and engines glow into their surroundings
  int bloomBlurPasses = 0;
  float bloomIntensity = 0;
  bool multisample = false;  // smoother edges, only where the graphics card is not emulated

  static constexpr int kLowest = 0;
  static constexpr int kHighest = 5;
  /// A level outside 0 to 5 takes the nearest one.
  static QualitySettings ForLevel(int level);
};

}  // namespace nimbrel
