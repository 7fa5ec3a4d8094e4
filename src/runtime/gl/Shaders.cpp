#include "runtime/gl/Shaders.hpp"

namespace rt::gl::shaders {

namespace {
// The void: the fog colour at the horizon, a little lighter above it, and below it a well that
// darkens and cools steadily toward straight down, so what falls is seen going deeper.
#define FOG_AT                                                                   \
    "uniform vec3 uFogColor;\n"                                                  \
    "vec3 fogAt(vec3 dir) {\n"                                                   \
    "    vec3 deep = uFogColor * vec3(0.42, 0.47, 0.62);\n"                       \
    "    vec3 high = mix(uFogColor, vec3(1.0), 0.3);\n"                          \
    "    float down = clamp(-dir.y, 0.0, 1.0);\n"                                 \
    "    vec3 c = mix(uFogColor, deep, down * down * (1.6 - 0.6 * down));\n"      \
    "    return mix(c, high, smoothstep(0.05, 0.9, dir.y));\n"                   \
    "}\n"
}  // namespace

// Lighting is worked out per vertex: the light is diffuse only (no highlight), so it varies
// smoothly across a face and the fragment stage only has to add texture and fog. Both sides are
// lit; a face seen from behind (two-sided meshes) takes the back's light. Built with PLAIN
// defined (kPlainDefine), for untextured faces seen from the front only: the vertex stage adds
// the fog itself and hands on one colour, so the fragment stage interpolates four values, not
// twelve (the software renderer spends most of a frame there). Built with PICTURE defined
// (kPictureDefine), for textured faces whose front and back light are the same or that are seen
// from the front only: one colour for the texture, no branch on texturing, nine values a pixel.
const char* const kPlainDefine = "#define PLAIN\n";
const char* const kPictureDefine = "#define PICTURE\n";

const char* const kLitVertex = FOG_AT R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;      // distance where fog starts, where it is complete
uniform vec2 uVoid;          // height below which things sink into the fog, depth of the sinking
uniform vec3 uKeyDirection;  // toward the key light
uniform vec3 uKeyColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uSideShade;
#ifdef PLAIN
out vec4 vColor;             // lit colour with the fog added; alpha of the instance
#elif defined(PICTURE)
out vec3 vShade;             // colour the texture is multiplied by, fog taken out
out vec4 vFog;
out vec2 vUv;
#else
out vec3 vFront;             // colour the texture is multiplied by, front and back, fog taken out
out vec3 vBack;
out vec4 vFog;               // fog colour times how much of it; alpha of the instance
out vec2 vUv;
#endif
vec3 light(vec3 n) {
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    // Wrapped light: the side away from the key still gets a little, so nothing turns black.
    float key = clamp((dot(n, uKeyDirection) + 0.25) / 1.25, 0.0, 1.0);
    // Faces turned away from the sky are a little darker: block sides read apart from their tops.
    float side = mix(uSideShade, 1.0, smoothstep(0.35, 0.85, n.y));
    return (ambient + uKeyColor * key) * side;
}
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 toVertex = world.xyz - uCameraPosition;
    float distance = length(toVertex);
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance);
    // Below the void's top the fog thickens with depth: thin at first, so a fall is followed
    // for a while, then closing in fast.
    float sunk = clamp((uVoid.x - world.y) / uVoid.y, 0.0, 1.0);
    fog = max(fog, sunk * sunk * (3.0 - 2.0 * sunk));
    vec3 normal = mat3(model) * aNormal;
    float len = length(normal);
    vec3 n = len > 0.0 ? normal / len : vec3(0.0, 1.0, 0.0);
    vec3 base = iColor.rgb * (1.0 - fog);
    vec3 fogLight = fogAt(toVertex / max(distance, 0.0001)) * fog;
#ifdef PLAIN
    vColor = vec4(base * mix(light(n), vec3(1.0), iParams.x) + fogLight, iColor.a);
#elif defined(PICTURE)
    vShade = base * mix(light(n), vec3(1.0), iParams.x);
    vFog = vec4(fogLight, iColor.a);
    vUv = aUv;
#else
    vFront = base * mix(light(n), vec3(1.0), iParams.x);
    vBack = base * mix(light(-n), vec3(1.0), iParams.x);
    vFog = vec4(fogLight, iColor.a);
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
#ifdef PLAIN
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
#elif defined(PICTURE)
in vec3 vShade;
in vec4 vFog;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 picture = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    if (vFog.a * picture.a < 0.004) discard;
    fragColor = vec4(picture.rgb * vShade + vFog.rgb, vFog.a * picture.a);
}
#else
in vec3 vFront;
in vec3 vBack;
in vec4 vFog;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
    vec4 picture = vec4(1.0);
    if (uTextured == 1) {
        picture = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
        if (vFog.a * picture.a < 0.004) discard;
    }
    vec3 shade = gl_FrontFacing ? vFront : vBack;
    fragColor = vec4(picture.rgb * shade + vFog.rgb, vFog.a * picture.a);
}
#endif
)";

const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;  // the view ray; rays are linear across the screen, so it interpolates
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // Just in front of the far plane: drawn after the scene, only where nothing stands.
    gl_Position = vec4(ndc, 0.99999, 1.0);
}
)";

const char* const kSkyFragment = FOG_AT R"(
in vec3 vDirection;
out vec4 fragColor;
void main() {
    fragColor = vec4(fogAt(normalize(vDirection)), 1.0);
}
)";

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;  // window pixels, origin top-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGreyscale;
uniform vec2 uWindow;
out vec2 vUv;
out vec4 vColor;
out float vGreyscale;
void main() {
    vUv = aUv;
    vColor = aColor;
    vGreyscale = aGreyscale;
    gl_Position = vec4(aPosition.x / uWindow.x * 2.0 - 1.0, 1.0 - aPosition.y / uWindow.y * 2.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vGreyscale;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
    vec4 c = uTextured == 1 ? texture(uTexture, vUv) : vec4(1.0);
    if (vGreyscale > 0.5) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    fragColor = c * vColor;
}
)";

#undef FOG_AT

}  // namespace rt::gl::shaders
