#include "runtime/gl/SceneRenderer.hpp"

#include "runtime/gl/GlApi.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/gl/GlTextureStore.hpp"
#include "runtime/gl/Shaders.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/render/BlobShadow.hpp"
#include "runtime/render/HighlightEffect.hpp"
#include "runtime/render/MeshFilter.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/ParticleEffect.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace rt::gl {

namespace {
// Light: a soft sky/ground ambient tinted by the fog and one warm key from above, behind the camera.
constexpr glm::vec3 kKeyDirection{0.35f, 1.0f, -0.55f};
constexpr glm::vec3 kKeyColor{0.5f, 0.45f, 0.36f};
constexpr float kSkyWhite = 0.55f;     // sky ambient: fog colour mixed this far toward white
constexpr float kSkyLevel = 0.78f;
constexpr float kGroundLevel = 0.5f;
constexpr float kSideShade = 0.8f;     // brightness of faces turned sideways, against tops
// Blob shadows lie this far above the surface they fall on, over a sticker lying there, and shrink
// by this share of their size as the caster rises to the height where they are gone.
constexpr float kShadowLift = 0.015f;
constexpr float kShadowShrink = 0.6f;
// How far below full fog an object's origin may be before it is left out (its parts reach up).
constexpr float kSunkMargin = 3.0f;
constexpr int kGeneratedTextureSize = 64;
// Motes hanging in the void below the board, in a block of this size (x and z) that repeats
// around what the camera looks at, between these depths below the void's top; they drift up
// slowly and lighten the fog a little, so the void reads as deep.
constexpr int kVoidMotes = 90;
constexpr float kMoteField = 44.0f;
constexpr float kMoteTop = 1.5f, kMoteBottom = 10.0f;
constexpr float kMoteRise = 0.25f;  // units a second
constexpr float kPi = 3.14159265f;

enum GeneratedTexture { Blob = 0, Dot = 1 };

void store(Instance& out, const glm::mat4& model, const glm::vec4& color, float unlit) {
    std::memcpy(out.model, glm::value_ptr(model), sizeof out.model);
    std::memcpy(out.color, glm::value_ptr(color), sizeof out.color);
    out.params[0] = unlit;
    out.params[1] = out.params[2] = out.params[3] = 0.0f;
}

// A repeatable pseudo-random number in [0, 1) for particle `i` of a burst.
float hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

glm::vec3 hueShift(const glm::vec3& c, float amount) {
    // Rotates the colour about the grey axis; keeps confetti in the effect's family but varied.
    const float angle = amount * 2.0f * kPi;
    const glm::vec3 k(0.57735f);
    return glm::clamp(c * std::cos(angle) + glm::cross(k, c) * std::sin(angle) + k * glm::dot(k, c) * (1.0f - std::cos(angle)),
                      glm::vec3(0.0f), glm::vec3(1.0f));
}
}  // namespace

SceneRenderer::SceneRenderer(GlTextureStore& textures) : textures_(textures) {}

SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool SceneRenderer::init(std::string& error) {
    if (!lit_.load(shaders::kLitVertex, shaders::kLitFragment, error)) return false;
    const std::string plain = shaders::kPlainDefine;
    if (!plain_.load(plain + shaders::kLitVertex, plain + shaders::kLitFragment, error)) return false;
    const std::string picture = shaders::kPictureDefine;
    if (!picture_.load(picture + shaders::kLitVertex, picture + shaders::kLitFragment, error)) return false;
    if (!sky_.load(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);
    blobTexture_ = generatedTexture(Blob);
    dotTexture_ = generatedTexture(Dot);
    return true;
}

unsigned SceneRenderer::generatedTexture(int kind) {
    const int n = kGeneratedTextureSize;
    std::vector<uint8_t> pixels(static_cast<size_t>(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Blob: soft from the middle out; dot: solid with a soft rim.
            const float a = kind == Blob ? std::clamp(1.0f - r, 0.0f, 1.0f) * std::clamp(1.0f - r, 0.0f, 1.0f) * 1.6f
                                         : std::clamp((1.0f - r) * 6.0f, 0.0f, 1.0f);
            uint8_t* p = &pixels[static_cast<size_t>((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
        }
    const TextureId id = textures_.create(n, n);
    textures_.update(id, 0, 0, n, n, pixels.data());
    return textures_.glName(id);
}

namespace {
MeshGeometry customGeometry(const CustomMesh& mesh) {
    MeshGeometry g;
    g.vertices.reserve(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        g.vertices.push_back({mesh.vertices[i], i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f),
                              i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f)});
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        bool inside = true;
        for (size_t k = 0; k < 3; ++k)
            inside = inside && mesh.triangles[i + k] >= 0 && static_cast<size_t>(mesh.triangles[i + k]) < mesh.vertices.size();
        if (!inside) continue;  // a triangle naming a vertex the mesh lacks is left out
        for (size_t k = 0; k < 3; ++k) g.indices.push_back(static_cast<uint32_t>(mesh.triangles[i + k]));
    }
    return g;
}
}  // namespace

const GlMesh& SceneRenderer::mesh(const BatchKey& key) {
    if (key.custom) {
        CustomEntry& entry = customMeshes_[key.custom];
        if (!entry.mesh || entry.version != key.custom->mesh.version) {
            entry.mesh = std::make_unique<GlMesh>(customGeometry(key.custom->mesh));
            entry.version = key.custom->mesh.version;
        }
        return *entry.mesh;
    }
    BatchKey meshKey = key;
    meshKey.texture = 0;
    meshKey.transparent = false;
    auto& slot = meshes_[meshKey];
    if (!slot) {
        Mesh m;
        m.shape = static_cast<MeshShape>(key.shape);
        m.size = {key.sx, key.sy, key.sz};
        slot = std::make_unique<GlMesh>(GenerateMesh(m, key.detail));
        // Both details at once: an object coming nearer or going farther switches between them in
        // play without building a mesh then.
        if (HasLowDetail(m.shape)) {
            BatchKey otherKey = meshKey;
            otherKey.detail = key.detail == MeshDetail::Low ? MeshDetail::Full : MeshDetail::Low;
            auto& other = meshes_[otherKey];
            if (!other) other = std::make_unique<GlMesh>(GenerateMesh(m, otherKey.detail));
        }
    }
    return *slot;
}

namespace {
// Whether the camera at `eye` sees the front of a quad placed by `model` (its front faces -z). A flat
// face is seen wholly from one side; one seen nearly edge on, or mirrored, counts as not.
bool quadFrontSeen(const glm::mat4& model, const glm::vec3& eye) {
    const glm::mat3 axes(model);
    if (glm::determinant(axes) <= 0.0f) return false;
    const glm::vec3 front = -axes[2];
    const glm::vec3 toEye = eye - glm::vec3(model[3]);
    return glm::dot(toEye, front) > 1e-3f * glm::length(toEye) * glm::length(front);
}

// Whether the box of `half` extents about the origin, placed by `model`, lies wholly beyond one
// side of the view (its corners all outside the same clip plane): nothing of it can be drawn.
bool outsideView(const glm::mat4& viewProjection, const glm::mat4& model, const glm::vec3& half) {
    const glm::mat4 toClip = viewProjection * model;
    int outside = 0x3F;
    for (int corner = 0; corner < 8 && outside; ++corner) {
        const glm::vec4 p = toClip * glm::vec4((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                               (corner & 4) ? half.z : -half.z, 1.0f);
        outside &= (p.x < -p.w ? 1 : 0) | (p.x > p.w ? 2 : 0) | (p.y < -p.w ? 4 : 0) | (p.y > p.w ? 8 : 0) |
                   (p.z < -p.w ? 16 : 0) | (p.z > p.w ? 32 : 0);
    }
    return outside != 0;
}
}  // namespace

void SceneRenderer::add(const BatchKey& key, const glm::mat4& model, const glm::vec4& color, float unlit) {
    // Built meshes fit their size (at size) or the unit box (scaled); out of view they are left out.
    if (!key.custom) {
        const glm::vec3 half = MeshBuiltAtSize(static_cast<MeshShape>(key.shape)) ? glm::vec3(key.sx, key.sy, key.sz) * 0.5f
                                                                                  : glm::vec3(0.5f);
        if (outsideView(viewProjection_, model, half)) return;
    }
    // Back faces of opaque built meshes are culled; unlit faces take the same colour on both sides.
    const bool oneColour = (!key.transparent && !key.custom) || unlit >= 1.0f ||
                           (key.shape == static_cast<uint8_t>(MeshShape::Quad) && quadFrontSeen(model, viewPosition_));
    const glm::vec3 away = glm::vec3(model[3]) - viewPosition_;
    gathered_.push_back({key, {}, oneColour, glm::dot(away, away)});
    store(gathered_.back().instance, model, color, unlit);
}

void SceneRenderer::addShadow(const BlobShadow& shadow) {
    const float scale = shadow.transform().lossyScale().y;
    const float rest = shadow.restHeight * scale;
    const BlobShadow::Ground& below = shadow.ground();
    if (!below.found) return;  // over the void, or only a side below
    const float rise = std::max(0.0f, below.distance - BlobShadow::kRayLead - rest);
    const float t = shadow.fadeHeight > 0.0f ? std::min(1.0f, rise / shadow.fadeHeight) : 1.0f;
    if (t >= 1.0f) return;
    // Flat on the surface, just above any sticker lying there; smaller and fainter with height.
    const float diameter = shadow.diameter * shadow.transform().lossyScale().x * (1.0f - kShadowShrink * t);
    glm::mat4 model = glm::translate(glm::mat4(1.0f), below.point + glm::vec3(0.0f, kShadowLift, 0.0f));
    model = glm::rotate(model, kPi / 2.0f, glm::vec3(1.0f, 0.0f, 0.0f));
    model = glm::scale(model, glm::vec3(diameter, diameter, 1.0f));
    const glm::vec4 color(glm::vec3(shadow.color), shadow.color.w * (1.0f - t));
    add({static_cast<uint8_t>(MeshShape::Quad), 1, 1, 1, blobTexture_, true}, model, color, 1.0f);
}

void SceneRenderer::addVoidMotes(Runtime& runtime, const CameraView& view) {
    const RenderSettings& settings = runtime.renderSettings();
    const glm::vec3 forward = view.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const float middle = settings.voidTop - 0.5f * (kMoteTop + kMoteBottom);
    if (forward.y > -0.05f || view.position.y < middle) return;  // the void is not in view
    // Where the view's middle reaches the motes' middle depth: the block is laid around it.
    const glm::vec3 focus = view.position + forward * ((middle - view.position.y) / forward.y);
    const glm::vec3 tint = glm::mix(glm::vec3(settings.fogColor), glm::vec3(1.0f), 0.8f);
    const glm::mat4 facing = glm::mat4_cast(view.rotation);
    const float rise = static_cast<float>(std::fmod(runtime.time().time * kMoteRise, kMoteBottom - kMoteTop));
    const auto wrapped = [](float v, float around) {
        const float d = std::fmod(v - around + kMoteField * 0.5f, kMoteField);
        return around + (d < 0.0f ? d + kMoteField : d) - kMoteField * 0.5f;
    };
    for (int i = 0; i < kVoidMotes; ++i) {
        const uint32_t seed = static_cast<uint32_t>(i) * 5u;
        const float depth = std::fmod(hash01(1u, seed + 2) * (kMoteBottom - kMoteTop) + (kMoteBottom - kMoteTop) - rise,
                                      kMoteBottom - kMoteTop);
        const glm::vec3 p(wrapped(hash01(1u, seed) * kMoteField, focus.x), settings.voidTop - kMoteBottom + depth,
                          wrapped(hash01(1u, seed + 1) * kMoteField, focus.z));
        const float size = 0.22f + 0.3f * hash01(1u, seed + 3);
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), p) * facing, glm::vec3(size));
        add({static_cast<uint8_t>(MeshShape::Quad), 1, 1, 1, dotTexture_, true}, model, glm::vec4(tint, 0.7f), 1.0f);
    }
}

void SceneRenderer::addParticles(Runtime& runtime, const ParticleEffect& effect, const CameraView& view) {
    if (effect.timesPlayed() == 0) return;
    const float age = static_cast<float>(runtime.time().time - effect.lastPlayedAt());
    if (age < 0.0f || age >= effect.duration) return;
    const float life = age / effect.duration;
    const glm::vec3 origin = poses_.position(effect.gameObject());
    const glm::mat4 facing = glm::mat4_cast(view.rotation);
    const uint32_t burst = static_cast<uint32_t>(effect.timesPlayed());
    const glm::vec3 base(effect.color);

    int count = 16;
    if (effect.style == "confetti") count = 90;
    else if (effect.style == "buff") count = 28;
    for (int i = 0; i < count; ++i) {
        const uint32_t seed = static_cast<uint32_t>(i) * 7u;
        const float r0 = hash01(burst, seed), r1 = hash01(burst, seed + 1), r2 = hash01(burst, seed + 2);
        const float around = r0 * 2.0f * kPi;
        glm::vec3 p;
        glm::vec3 color = base;
        float size, alpha = 1.0f;
        BatchKey key{static_cast<uint8_t>(MeshShape::Quad), 1, 1, 1, dotTexture_, true};
        if (effect.style == "confetti") {
            // Paper bits thrown up from above the head, fluttering down.
            const float speed = 4.0f + 3.0f * r1;
            const glm::vec3 v(std::cos(around) * speed * 0.45f, speed, std::sin(around) * speed * 0.45f);
            p = origin + glm::vec3(0.0f, 1.6f, 0.0f) + v * age + glm::vec3(0.0f, -3.5f, 0.0f) * age * age;
            p.x += 0.15f * std::sin(age * 9.0f + r2 * 6.0f);
            color = hueShift(base, r2);
            size = 0.14f;
            key.texture = 0;
            alpha = 1.0f - std::max(0.0f, life - 0.8f) * 5.0f;
        } else if (effect.style == "buff") {
            // Sparkles spiralling up around the character.
            const float radius = 0.5f + 0.4f * life;
            const float a = around + life * 3.0f;
            p = origin + glm::vec3(std::cos(a) * radius, 0.2f + 2.2f * life * (0.6f + 0.4f * r1), std::sin(a) * radius);
            size = 0.2f * (1.0f - life) + 0.05f;
            alpha = 1.0f - life;
        } else {
            // A puff bursting from the contact point and slowing down.
            const float up = r1 * 0.8f;
            const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(around), up, std::sin(around)));
            const float travel = (2.2f + r2) * (1.0f - std::exp(-4.0f * age)) / 4.0f * 4.0f * 0.35f;
            p = origin + glm::vec3(0.0f, 0.9f, 0.0f) + dir * travel;
            size = 0.32f * (1.0f - life) + 0.06f;
            alpha = 1.0f - life * life;
        }
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), p) * facing, glm::vec3(size));
        add(key, model, glm::vec4(color, std::clamp(alpha, 0.0f, 1.0f) * effect.color.w), 1.0f);
    }
}

const HighlightEffect* SceneRenderer::flashOver(const GameObject& object) const {
    if (flashes_.empty()) return nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& [flashed, effect] : flashes_)
            if (flashed == o) return effect;
    return nullptr;
}

void SceneRenderer::gather(Runtime& runtime, const CameraView& view, const glm::mat4& viewProjection, glm::ivec2 pixels) {
    gathered_.clear();
    viewPosition_ = view.position;
    viewProjection_ = viewProjection;
    poses_.begin(runtime);

    const DrawRegistry& registry = runtime.drawRegistry();
    const auto shown = [](const Component& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyRequested(); };
    flashes_.clear();
    for (const HighlightEffect* h : registry.highlights)
        if (shown(*h) && h->flashLevel() > 0.0f) flashes_.emplace_back(&h->gameObject(), h);

    // Whatever has sunk this far into the void is all fog: not drawn.
    const RenderSettings& settings = runtime.renderSettings();
    const float goneBelow = settings.voidTop - settings.voidDepth - kSunkMargin;
    // Pixels one unit spans at one unit in front of the camera; farther away, proportionally fewer.
    const float pixelsAtUnitDepth =
        static_cast<float>(pixels.y) / (2.0f * std::tan(glm::radians(view.fieldOfView) * 0.5f));
    const glm::vec3 forward = view.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    for (const MeshRenderer* m : registry.meshes) {
        if (!shown(*m)) continue;
        const GameObject& object = m->gameObject();
        const glm::mat4 world = poses_.matrix(object);
        if (world[3].y < goneBelow) continue;
        glm::vec4 color = m->material.color;
        if (const HighlightEffect* flash = flashOver(object)) {
            const float level = std::clamp(flash->flashLevel(), 0.0f, 1.0f);
            color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(flash->flashColor), level), color.w);
        }
        const bool atSize = MeshBuiltAtSize(m->mesh.shape);
        BatchKey key{static_cast<uint8_t>(m->mesh.shape), 1, 1, 1, 0, color.w < 0.999f};
        if (atSize) key.sx = m->mesh.size.x, key.sy = m->mesh.size.y, key.sz = m->mesh.size.z;
        const float depth = glm::dot(glm::vec3(world[3]) - view.position, forward);
        if (depth > view.nearPlane) {
            const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                          glm::length(glm::vec3(world[2]))});
            key.detail = DetailFor(m->mesh, pixelsAtUnitDepth * scale / depth);
        }
        if (m->mesh.shape == MeshShape::Custom) {
            key.custom = object.getComponentOfExactType<MeshFilter>();
            if (!key.custom) continue;
            customMeshes_[key.custom].seen = true;
            add(key, world, color, 0.0f);
            continue;
        }
        if (!m->material.texture.empty()) key.texture = textures_.glName(textures_.picture(m->material.texture));
        add(key, atSize ? world : glm::scale(world, m->mesh.size), color, m->unlit);
    }
    for (const SpriteRenderer* s : registry.sprites) {
        if (!shown(*s) || s->sprite.Empty()) continue;
        const unsigned texture = textures_.glName(textures_.picture(s->sprite.picture));
        if (!texture) continue;
        const glm::mat4 model = glm::scale(poses_.matrix(s->gameObject()), glm::vec3(s->size, 1.0f));
        add({static_cast<uint8_t>(MeshShape::Quad), 1, 1, 1, texture, true}, model, glm::vec4(1.0f), s->unlit);
    }
    if (runtime.hasPhysics())
        for (const BlobShadow* s : registry.shadows)
            if (shown(*s)) addShadow(*s);
    for (const ParticleEffect* p : registry.particles)
        if (shown(*p)) addParticles(runtime, *p, view);
    addVoidMotes(runtime, view);
    // Meshes of filters no longer drawn are let go (their filter may be gone).
    for (auto it = customMeshes_.begin(); it != customMeshes_.end();) {
        if (!it->second.seen) {
            it = customMeshes_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

int SceneRenderer::draw(Runtime& runtime, glm::ivec2 pixels) {
    const std::optional<CameraView>& maybeView = runtime.cameraView();
    const RenderSettings& settings = runtime.renderSettings();
    const glm::vec3 fog(settings.fogColor);
    int calls = 0;
    triangles_ = 0;

    glViewport(0, 0, pixels.x, pixels.y);
    glClearColor(fog.x, fog.y, fog.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!maybeView) return calls;
    const CameraView& view = *maybeView;
    const float aspect = pixels.y > 0 ? static_cast<float>(pixels.x) / static_cast<float>(pixels.y) : 1.0f;
    const glm::mat4 viewProjection = view.projection(aspect) * view.viewMatrix();

    gather(runtime, view, viewProjection, pixels);
    // Batches in key order. An opaque batch's instances go nearest first, so the depth test turns
    // away the pixels of the ones behind before they are shaded; a transparent batch's stay in the
    // order gathered.
    sorted_.resize(gathered_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t l, uint32_t r) {
        const BatchKey& a = gathered_[l].key;
        const BatchKey& b = gathered_[r].key;
        if (a < b) return true;
        if (b < a) return false;
        if (!a.transparent && gathered_[l].nearness != gathered_[r].nearness)
            return gathered_[l].nearness < gathered_[r].nearness;
        return l < r;
    });
    upload_.clear();
    runs_.clear();
    for (const uint32_t i : sorted_) {
        const BatchKey& key = gathered_[i].key;
        if (runs_.empty() || *runs_.back().key < key) runs_.push_back({&key, upload_.size(), 0, true});
        ++runs_.back().count;
        runs_.back().oneColour = runs_.back().oneColour && gathered_[i].oneColour;
        upload_.push_back(gathered_[i].instance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = upload_.size() * sizeof(Instance);
    if (upload_.size() > instanceCapacity_) {
        instanceCapacity_ = upload_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());

    const glm::vec3 sky = glm::mix(fog, glm::vec3(1.0f), kSkyWhite) * kSkyLevel;
    const glm::vec3 ground = glm::mix(fog, glm::vec3(1.0f), 0.2f) * kGroundLevel;
    for (const GlProgram* program : {&plain_, &picture_, &lit_}) {
        program->use();
        glUniformMatrix4fv(program->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(program->uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
        glUniform3fv(program->uniform("uFogColor"), 1, glm::value_ptr(fog));
        glUniform2f(program->uniform("uFogRange"), settings.fogStart, settings.fogEnd);
        glUniform2f(program->uniform("uVoid"), settings.voidTop, std::max(0.01f, settings.voidDepth));
        glUniform3fv(program->uniform("uKeyDirection"), 1, glm::value_ptr(glm::normalize(kKeyDirection)));
        glUniform3fv(program->uniform("uKeyColor"), 1, glm::value_ptr(kKeyColor));
        glUniform3fv(program->uniform("uSkyColor"), 1, glm::value_ptr(sky));
        glUniform3fv(program->uniform("uGroundColor"), 1, glm::value_ptr(ground));
        glUniform1f(program->uniform("uSideShade"), kSideShade);
        glUniform1i(program->uniform("uTexture"), 0);  // the plain program has none: ignored
    }
    glUniform1i(lit_.uniform("uTexture"), 0);
    const int texturedLocation = lit_.uniform("uTextured");
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the world is left-handed: a face turns clockwise toward its viewer
    bool blending = false;
    const GlProgram* inUse = &lit_;
    // Triangles of solid things drawn since the scene was last handed over (RenderSettings).
    long unhanded = 0;
    const auto handOver = [&] {
        if (settings.sceneHandOverTriangles > 0 && unhanded > 0) glFlush();
        unhanded = 0;
    };
    const auto drawSky = [&] {
        // The void where no opaque thing stands (the depth test leaves out the covered pixels).
        glDisable(GL_CULL_FACE);
        sky_.use();
        glUniform3fv(sky_.uniform("uFogColor"), 1, glm::value_ptr(fog));
        glUniformMatrix4fv(sky_.uniform("uInverseViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(viewProjection)));
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++calls;
        inUse = &sky_;
    };
    for (const auto& [key, first, count, oneColour] : runs_) {
        if (key->transparent && !blending) {
            handOver();
            drawSky();
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
        } else if (!key->transparent) {
            glDepthMask(GL_TRUE);
        }
        if (!key->transparent) {
            if (key->custom) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
        }
        // Untextured faces seen only from the front take the plain program, textured ones of one
        // colour the picture program.
        const GlProgram& program = !key->transparent && !key->custom && !key->texture ? plain_
                                   : key->texture && !key->custom && oneColour        ? picture_
                                                                                      : lit_;
        if (inUse != &program) program.use();
        inUse = &program;
        if (&program == &lit_) glUniform1i(texturedLocation, key->texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, key->texture);
        const GlMesh& drawn = mesh(*key);
        drawn.drawInstances(instanceBuffer_, first, count);
        const long drawnTriangles = static_cast<long>(drawn.triangleCount()) * static_cast<long>(count);
        triangles_ += drawnTriangles;
        ++calls;
        if (!key->transparent) {
            unhanded += drawnTriangles;
            if (unhanded >= settings.sceneHandOverTriangles) handOver();
        }
    }
    if (!blending) {
        handOver();
        drawSky();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    return calls;
}

void SceneRenderer::warmUp(const std::vector<unsigned>& textures, int pixels) {
    glViewport(0, 0, pixels, pixels);
    // One half-transparent quad in the middle of the view, with identity matrices.
    Instance instance;
    store(instance, glm::mat4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (instanceCapacity_ == 0) {
        instanceCapacity_ = 1;
        glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Instance), &instance);
    const glm::mat4 identity(1.0f);
    for (const GlProgram* program : {&plain_, &picture_, &lit_}) {
        program->use();
        glUniformMatrix4fv(program->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(identity));
        glUniform2f(program->uniform("uFogRange"), 1.0f, 2.0f);
        glUniform2f(program->uniform("uVoid"), -1.0f, 1.0f);
        glUniform1i(program->uniform("uTexture"), 0);
    }
    glUniform1i(lit_.uniform("uTexture"), 0);
    const int texturedLocation = lit_.uniform("uTextured");
    glActiveTexture(GL_TEXTURE0);
    const GlMesh& quad = mesh({static_cast<uint8_t>(MeshShape::Quad), 1, 1, 1, 0, false});
    const auto drawEach = [&] {
        lit_.use();
        glUniform1i(texturedLocation, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        quad.drawInstances(instanceBuffer_, 0, 1);
        glUniform1i(texturedLocation, 1);
        for (const unsigned texture : textures) {
            glBindTexture(GL_TEXTURE_2D, texture);
            quad.drawInstances(instanceBuffer_, 0, 1);
        }
        picture_.use();
        for (const unsigned texture : textures) {
            glBindTexture(GL_TEXTURE_2D, texture);
            quad.drawInstances(instanceBuffer_, 0, 1);
        }
    };
    // The states of `draw`: opaque runs, the void, then transparent runs.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    drawEach();
    plain_.use();
    quad.drawInstances(instanceBuffer_, 0, 1);
    glDisable(GL_CULL_FACE);
    sky_.use();
    glUniformMatrix4fv(sky_.uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(identity));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawEach();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace rt::gl
