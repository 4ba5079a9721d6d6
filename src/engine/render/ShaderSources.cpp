/*
 * Holds the GLSL text of the mesh and sprite programs as constant strings. The mesh vertex stage
 * passes position, normal, uv, fog and, under LIT, the light on both faces to the mesh fragment
 * stage. One sprite vertex stage feeds two fragment stages: one writes colour, the other only
 * decides which pixels write depth. Each `in` of a fragment stage must match an `out` of its
 * vertex stage by name and type, so both mesh stages need the same LIT define.
 */
#include "engine/render/ShaderSources.h"

// The model matrix arrives as four column attributes and the normal matrix as three.
// `uUvTransform` holds the uv scale in xy and the offset in zw. `uFogParams` holds start, end and
// density: linear fog from 10 to 30 at distance 15 gives (30 - 15) / (30 - 10) = 0.75 visibility.
// The max() there avoids a division by zero when start and end are equal.
const std::string_view ShaderSources::kMeshVertex = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 8) in vec4 aNormalMatrix0;
layout(location = 9) in vec4 aNormalMatrix1;
layout(location = 10) in vec4 aNormalMatrix2;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uFogMode;
uniform vec3 uFogParams;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out float vFog;
#ifdef LIT
out vec3 vFrontLight;
out vec3 vBackLight;
#endif

// How much of the surface shows through the fog: 1 clear, 0 lost in it.
float FogVisibility(float distance) {
  if (uFogMode == 1) return clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
  if (uFogMode == 2) return exp(-uFogParams.z * distance);
  if (uFogMode == 3) { float d = uFogParams.z * distance; return exp(-d * d); }
  return 1.0;
}

// Fog and the sun vary slowly over a surface, so they are worked out per vertex
// and blended across it: the software rasteriser's time goes on every pixel.
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = normalize(mat3(aNormalMatrix0.xyz, aNormalMatrix1.xyz, aNormalMatrix2.xyz) * aNormal);
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vFog = FogVisibility(distance(uCameraPosition, world.xyz));
#ifdef LIT
  // Ambient and sun light on the front face, and on the back one for double-sided surfaces.
  float facing = dot(vNormal, uSunDirection);
  vFrontLight = uAmbient + uSunColor * max(facing, 0.0);
  vBackLight = uAmbient + uSunColor * max(-facing, 0.0);
#endif
  gl_Position = uViewProjection * world;
}
)glsl";

// SEE_THROUGH skips texture, lights and fog: a surface seen face-on has rim 0 and gets 0.75 of its
// colour and 0.8 of its alpha, rising to full at the silhouette. Otherwise light multiplies the
// base colour first and fog is mixed in last, leaving alpha alone. Point light falloff is squared,
// so at half the range a light keeps 0.5 * 0.5 = 0.25 of its strength. The loop bound of 4 must
// match the uniform array sizes.
const std::string_view ShaderSources::kMeshFragment = R"glsl(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in float vFog;
#ifdef LIT
in vec3 vFrontLight;
in vec3 vBackLight;
#endif
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform int uPointCount;
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;

void main() {
#ifdef SEE_THROUGH
  vec3 n = normalize(vNormal);
  vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
  float rim = 1.0 - abs(dot(n, toCamera));
  fragColor = vec4(uColor.rgb * (0.75 + 0.25 * rim), uColor.a * (0.8 + 0.2 * rim));
#else
#ifdef TEXTURED
  vec4 base = texture(uTexture, vUv) * uColor;
#else
  vec4 base = uColor;
#endif
  vec3 color = base.rgb;
#ifdef LIT
  vec3 light = gl_FrontFacing ? vFrontLight : vBackLight;
#ifdef POINT_LIGHTS
  // Point lights fall off within a few metres: per pixel, or they would smear across large faces.
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPositionRange[i].xyz - vWorldPosition;
    float distance = length(toLight);
    float falloff = clamp(1.0 - distance / uPointPositionRange[i].w, 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, toLight / max(distance, 0.0001)), 0.0) * falloff * falloff;
  }
#endif
  color *= light;
#endif
  color = mix(uFogColor, color, vFog);
  fragColor = vec4(color, base.a);
#endif
}
)glsl";

// Serves flat and world-space vertices alike. A two-float position gets z = 0 from GL, and
// `uTransform` must lead all the way to clip space.
const std::string_view ShaderSources::kSpriteVertex = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)glsl";

// The output is not multiplied by its alpha, so blending has to scale the colour by source alpha.
const std::string_view ShaderSources::kSpriteFragment = R"glsl(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)glsl";

// A discarded pixel writes no depth: an opaque texel under a vertex alpha of 0.5 gives 0.5 < 1 and
// is dropped.
const std::string_view ShaderSources::kUiOccluderFragment = R"glsl(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
void main() {
  if (texture(uTexture, vUv).a * vColor.a < 1.0) discard;
}
)glsl";
