#pragma once
// Draws the 3D scene of a frame: the void (with motes hanging far down in it), every active MeshRenderer (lit, per-object colour, the
// hit flash of a HighlightEffect above it), SpriteRenderer pictures, BlobShadows and particle
// effects. Objects carried by dynamic bodies are drawn at their interpolated pose. Instances of
// one mesh and texture are drawn with one instanced call; those wholly out of view are left out.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/gl/GlMesh.hpp"
#include "runtime/gl/GlProgram.hpp"
#include "runtime/physics/DrawnPoses.hpp"
#include "runtime/render/CameraDirector.hpp"

namespace rt {
class BlobShadow;
class GameObject;
class HighlightEffect;
class MeshFilter;
class ParticleEffect;
class Runtime;
}

namespace rt::gl {

class GlTextureStore;

class SceneRenderer {
public:
    explicit SceneRenderer(GlTextureStore& textures);
    ~SceneRenderer();
    bool init(std::string& error);
    // Draws into the bound framebuffer of `pixels` size; returns the draw calls made.
    int draw(Runtime& runtime, glm::ivec2 pixels);
    // Draws a quad into a square of `pixels` at the bottom-left corner of the bound target, plain
    // and with each of `textures` (GL names), in every state `draw` uses, and the void once, so the
    // driver builds those shader variants now rather than in the first frame that needs them.
    void warmUp(const std::vector<unsigned>& textures, int pixels);
    // Triangles sent by the last `draw` (every instance counted).
    long lastTriangles() const { return triangles_; }

private:
    // What a batch shares: the mesh (shape, and size when built at size, detail), the texture, blending.
    struct BatchKey {
        uint8_t shape;
        float sx, sy, sz;
        unsigned texture;
        bool transparent;
        const MeshFilter* custom = nullptr;  // the mesh of a Custom shape
        MeshDetail detail = MeshDetail::Full;
        bool operator<(const BatchKey& o) const {
            return std::tie(transparent, shape, sx, sy, sz, detail, texture, custom) <
                   std::tie(o.transparent, o.shape, o.sx, o.sy, o.sz, o.detail, o.texture, o.custom);
        }
    };
    struct CustomEntry {
        uint64_t version = 0;
        std::unique_ptr<GlMesh> mesh;
        bool seen = false;
    };
    // One instance as gathered, with the batch it goes in.
    struct Gathered {
        BatchKey key;
        Instance instance;
        bool oneColour;  // lit alike on both sides, or only its front can show
        float nearness;  // squared distance of its origin from the camera
    };
    // A batch's instances in the frame's upload; one colour when every instance is.
    struct Run {
        const BatchKey* key;
        size_t first, count;
        bool oneColour;
    };
    void gather(Runtime& runtime, const CameraView& view, const glm::mat4& viewProjection, glm::ivec2 pixels);
    // The flash lighting an object: its own or its nearest flashing ancestor's.
    const HighlightEffect* flashOver(const GameObject& object) const;
    void add(const BatchKey& key, const glm::mat4& model, const glm::vec4& color, float unlit);
    void addShadow(const BlobShadow& shadow);
    void addVoidMotes(Runtime& runtime, const CameraView& view);
    void addParticles(Runtime& runtime, const ParticleEffect& effect, const CameraView& view);
    const GlMesh& mesh(const BatchKey& key);
    unsigned generatedTexture(int kind);

    GlTextureStore& textures_;
    GlProgram lit_, plain_, picture_, sky_;
    glm::vec3 viewPosition_{0.0f};  // the camera of the frame being gathered
    glm::mat4 viewProjection_{1.0f};
    unsigned skyVao_ = 0, instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::map<BatchKey, std::unique_ptr<GlMesh>> meshes_;
    std::map<const MeshFilter*, CustomEntry> customMeshes_;
    // The frame's instances in the order gathered, and that order sorted by batch (each batch's
    // instances stay in the order gathered). Their storage is kept from frame to frame.
    std::vector<Gathered> gathered_;
    std::vector<uint32_t> sorted_;
    std::vector<Instance> upload_;
    std::vector<Run> runs_;
    std::vector<std::pair<const GameObject*, const HighlightEffect*>> flashes_;  // this frame's flashing objects
    unsigned blobTexture_ = 0, dotTexture_ = 0;
    long triangles_ = 0;
    DrawnPoses poses_;
};

}  // namespace rt::gl
