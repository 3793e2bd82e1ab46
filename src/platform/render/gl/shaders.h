#pragma once
// The drawing's shaders, in GLSL ES 3.00. Each body follows the version line and the variant's defines.

namespace nimbrel::gl::shaders {

// Surfaces: lit, unlit and additive meshes, instanced with one placement per instance. A variant carries
// across its triangles only what it reads: texture coordinates when it has a texture (TEXTURED), the corners'
// colours when some are not white (COLORED), paint masks when the mesh is painted or glows (PAINTED), and
// smooth normals unless each facet's own is worked out from the screen (FACETED).
inline constexpr const char* kSurfaceVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
in vec4 aMask;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;
#if LIT && PER_PIXEL
out vec3 vWorld;
#if !FACETED
out vec3 vNormal;
#endif
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if COLORED
out vec4 vColor;
#endif
#if PAINTED
out vec3 vMask;
#endif
#if LIT && !PER_PIXEL
out vec3 vDiffuse;
out vec3 vSpecular;
#endif
LIGHTING
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
#if LIT && PER_PIXEL
  vWorld = world.xyz;
#if !FACETED
  vNormal = mat3(model) * aNormal;
#endif
#endif
#if TEXTURED
  vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
#endif
#if COLORED
  vColor = aColor;
#endif
#if PAINTED
  vMask = aMask.rgb;
#endif
#if LIT && !PER_PIXEL
  Shade(world.xyz, normalize(mat3(model) * aNormal), vDiffuse, vSpecular);
#endif
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(
#if LIT && PER_PIXEL
in vec3 vWorld;
#if !FACETED
in vec3 vNormal;
#endif
#endif
#if TEXTURED
in vec2 vUv;
#endif
#if COLORED
in vec4 vColor;
#endif
#if PAINTED
in vec3 vMask;
#endif
#if LIT && !PER_PIXEL
in vec3 vDiffuse;
in vec3 vSpecular;
#endif
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uPaint1;
uniform vec3 uPaint2;
uniform vec3 uEmission;
out vec4 outColor;
LIGHTING
void main() {
  vec4 base = uColor;
#if TEXTURED
  base *= texture(uTexture, vUv);
#endif
#if COLORED
  base *= vColor;
#endif
#if PAINTED
  vec3 glow = uEmission * vMask.b;
#else
  vec3 glow = vec3(0.0);
#endif
#if LIT
#if PAINTED
  vec3 albedo = mix(base.rgb, uPaint1, vMask.r);
  albedo = mix(albedo, uPaint2, vMask.g);
#else
  vec3 albedo = base.rgb;
#endif
  vec3 diffuse;
  vec3 specular;
#if PER_PIXEL
#if FACETED
  // Across the screen the surface runs along these two directions; across them is the facet's normal,
  // toward the viewer on either side.
  vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
#endif
  Shade(vWorld, n, diffuse, specular);
#else
  diffuse = vDiffuse;
  specular = vSpecular;
#endif
  vec3 rgb = albedo * diffuse + specular + glow;
  outColor = vec4(rgb, base.a);
#elif ADDITIVE
  outColor = vec4(base.rgb * base.a + glow, 1.0);
#else
  outColor = vec4(base.rgb + glow, base.a);
#endif
}
)";

// Key light, fill light, sky ambient from above, the horizon and below, rim light and point lights.
inline constexpr const char* kLighting = R"(
#if LIT
uniform vec3 uCameraPosition;
uniform vec3 uKeyDirection;
uniform vec3 uKeyColor;
uniform vec3 uFillDirection;
uniform vec3 uFillColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
uniform float uRimPower;
uniform float uShininess;
uniform float uSpecularStrength;
uniform int uPointCount;
uniform vec4 uPointPlace[MAX_POINTS];
uniform vec3 uPointColor[MAX_POINTS];
void Shade(vec3 world, vec3 n, out vec3 diffuse, out vec3 specular) {
  vec3 v = normalize(uCameraPosition - world);
  float up = n.y;
  diffuse = up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up) : mix(uAmbientEquator, uAmbientGround, -up);
  vec3 l = -uKeyDirection;
  float facing = max(dot(n, l), 0.0);
  diffuse += uKeyColor * facing;
  diffuse += uFillColor * max(dot(n, -uFillDirection), 0.0);
  vec3 h = normalize(l + v);
  specular = uKeyColor * (uSpecularStrength * pow(max(dot(n, h), 0.0), uShininess) * step(0.0, facing));
  // The rim shines where the surface turns away from the viewer, strongest on the side the key light misses.
  float rim = pow(1.0 - max(dot(n, v), 0.0), uRimPower);
  specular += uRimColor * rim * (0.6 + 0.4 * (1.0 - facing));
  for (int i = 0; i < MAX_POINTS; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPlace[i].xyz - world;
    float reach = dot(toLight, toLight) * uPointPlace[i].w;
    float falloff = clamp(1.0 - reach, 0.0, 1.0);
    diffuse += uPointColor[i] * (falloff * falloff * max(dot(n, normalize(toLight)), 0.0));
  }
}
#endif
)";

// The sky behind everything, drawn as one triangle over the camera's rectangle at the far plane.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vDirection = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform samplerCube uSky;
uniform int uHasCube;
uniform vec3 uTint;
uniform vec2 uTurn;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 outColor;
void main() {
  vec3 d = normalize(vDirection);
  vec3 rgb;
  if (uHasCube == 1) {
    vec3 turned = vec3(d.x * uTurn.x - d.z * uTurn.y, d.y, d.x * uTurn.y + d.z * uTurn.x);
    rgb = texture(uSky, turned).rgb;
  } else {
    rgb = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uBottom, pow(-d.y, 0.6));
  }
  outColor = vec4(rgb * uTint, 1.0);
}
)";

// Particles: one quad per particle, turned to face the camera.
inline constexpr const char* kParticleVertex = R"(
in vec2 aCorner;
in vec4 aCenterSize;
in vec4 aParticleColor;
in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  float c = cos(aRotation);
  float s = sin(aRotation);
  vec2 turned = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * aCenterSize.w;
  vec3 world = aCenterSize.xyz + uCameraRight * turned.x + uCameraUp * turned.y;
  vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
  vColor = aParticleColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Without a picture of its own a particle is a soft round spot, worked out where it is drawn: cheaper than
// reading a picture of it, in the many layers of smoke and exhaust over a few pixels.
inline constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 outColor;
void main() {
#if SOFT_SPOT
  float fade = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
  vec4 c = vec4(1.0, 1.0, 1.0, fade * fade * (3.0 - 2.0 * fade)) * vColor * uColor;
#else
  vec4 c = texture(uTexture, vUv) * vColor * uColor;
#endif
#if ADDITIVE
  outColor = vec4(c.rgb * c.a, 1.0);
#else
  outColor = c;
#endif
}
)";

// Lines and debug lines: positions already in the world, with a colour and texture coordinates.
inline constexpr const char* kLineVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 outColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor * uColor;
#if ADDITIVE
  outColor = vec4(c.rgb * c.a, 1.0);
#else
  outColor = c;
#endif
}
)";

// The interface: quads in picture pixels, each vertex with its kind and clipping rectangle.
inline constexpr const char* kInterfaceVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec4 aClip;
in float aKind;
uniform vec2 uPictureSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
out float vKind;
out vec2 vPixel;
void main() {
  vUv = aUv;
  vColor = aColor;
  vClip = aClip;
  vKind = aKind;
  vPixel = aPosition;
  gl_Position = vec4(aPosition / uPictureSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kInterfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in float vKind;
in vec2 vPixel;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
  if (vClip.z >= 0.0 && (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x > vClip.x + vClip.z ||
                         vPixel.y > vClip.y + vClip.w)) {
    discard;
  }
  vec4 texel = texture(uTexture, vUv);
  if (vKind > 0.5) texel = vec4(1.0, 1.0, 1.0, texel.r);
  outColor = texel * vColor;
}
)";

// Full-picture passes: one triangle over the target, reading a source picture.
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Keeps what is brighter than the threshold, pixel by pixel, and averages each square of pixels that one
// glow pixel stands for: a shot one pixel wide still glows.
inline constexpr const char* kBrightFragment = R"(
uniform sampler2D uSource;
uniform ivec2 uLast;
uniform float uThreshold;
out vec4 outColor;
void main() {
  ivec2 base = ivec2(gl_FragCoord.xy) * DIVISOR;
  vec3 sum = vec3(0.0);
  for (int y = 0; y < DIVISOR; ++y) {
    for (int x = 0; x < DIVISOR; ++x) {
      vec3 c = texelFetch(uSource, min(base + ivec2(x, y), uLast), 0).rgb;
      float brightness = max(c.r, max(c.g, c.b));
      sum += c * clamp((brightness - uThreshold) / (1.0 - uThreshold), 0.0, 1.0);
    }
  }
  outColor = vec4(sum / float(DIVISOR * DIVISOR), 1.0);
}
)";

// One direction of a nine-tap Gaussian, in five fetches by sampling between texels.
inline constexpr const char* kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 outColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
  c += texture(uSource, vUv + uStep * 1.3846153846).rgb * 0.3162162162;
  c += texture(uSource, vUv - uStep * 1.3846153846).rgb * 0.3162162162;
  c += texture(uSource, vUv + uStep * 3.2307692308).rgb * 0.0702702703;
  c += texture(uSource, vUv - uStep * 3.2307692308).rgb * 0.0702702703;
  outColor = vec4(c, 1.0);
}
)";

// Copies a picture over the target, scaled by a strength: the bloom's glow and the blurred scene.
inline constexpr const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec4 uSourceRect;
uniform float uStrength;
out vec4 outColor;
void main() {
  outColor = vec4(texture(uSource, uSourceRect.xy + vUv * uSourceRect.zw).rgb * uStrength, 1.0);
}
)";

}  // namespace nimbrel::gl::shaders
