#pragma once
// The humanoid rig every character is built from (data/rig.json): eleven bones below the hip,
// the root body, the blob shadow, the physics identity of player and bots, accessory shapes and
// the tuning of the procedural animation. Lengths are in units, angles in degrees; bone angles
// are Euler angles (roll z, then pitch x, then yaw y) of the bone in its parent's space.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/CharacterLook.hpp"
#include "runtime/render/Mesh.hpp"

// The bones of the rig. The hip is the reference bone; every other bone hangs below it.
// "Left" is the character's own left, which is -x while it faces +z.
enum class Bone : uint8_t {
    Hip, Spine, Head,
    UpperArmL, LowerArmL, UpperArmR, LowerArmR,
    UpperLegL, LowerLegL, UpperLegR, LowerLegR,
};
constexpr std::size_t kBoneCount = 11;
constexpr std::array<std::string_view, kBoneCount> kBoneNames{
    "hip",       "spine",     "head",      "upperArmL", "lowerArmL", "upperArmR",
    "lowerArmR", "upperLegL", "lowerLegL", "upperLegR", "lowerLegR",
};
constexpr std::size_t BoneIndex(Bone bone) { return static_cast<std::size_t>(bone); }

// Which colour of a CharacterLook a bone wears.
enum class BodyPart : uint8_t { Body, Head, Limbs };

enum class RigShape : uint8_t { Capsule, Box, Sphere };

// A bone's collider, or the shape its mesh is drawn with. The capsule stands along the bone's y
// axis; its height is the full length, caps included.
struct RigCollider {
    RigShape shape = RigShape::Box;
    glm::vec3 center{0.0f};  // in the bone's space
    glm::vec3 size{0.2f};    // box: full extent
    float radius = 0.1f;     // capsule, sphere
    float height = 0.2f;     // capsule
};

// Kinds of ACCESSORY, in the order of the enumeration.
constexpr std::size_t kAccessoryCount = 5;
constexpr std::array<std::string_view, kAccessoryCount> kAccessoryNames{"hat", "cape", "horns", "ears", "visor"};

struct AngleRange {
    float min = 0.0f;
    float max = 0.0f;
};

// How far a bone may turn from its rest pose in its parent's space while it is a ragdoll: a
// one-way range about x (knees bend back, elbows forward) and symmetric limits about its
// length (y, below 90) and sideways (z).
struct RigJoint {
    AngleRange bendX{-45.0f, 45.0f};
    float twistY = 30.0f;
    float swingZ = 30.0f;
};

struct RigBone {
    std::optional<Bone> parent;  // none for the hip only
    glm::vec3 offset{0.0f};      // rest position in the parent's space (the hip's: the character's)
    RigCollider collider;
    RigCollider mesh;  // the drawn shape: the collider's unless the rig gives one (chunkier than the physics)
    float mass = 1.0f;
    RigJoint joint;  // unused for the hip
    BodyPart part = BodyPart::Body;
};

// The root body that moves an upright character.
struct RigRoot {
    float radius = 0.35f;
    float height = 1.8f;
    glm::vec3 center{0.0f, 0.9f, 0.0f};
    float mass = 60.0f;
};

// The flat blob shadow under the feet.
struct RigShadow {
    float diameter = 0.9f;
    float thickness = 0.02f;
    float height = 0.02f;  // of its centre above the feet
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.4f};
};

// The face on the head: two eyes (dark discs with a small white glint) on the head's front. The
// head is drawn `headScale` times the size of its collider (chunky toy proportions), grown upward
// from its bottom; the head's accessories grow with it.
struct RigFace {
    float headScale = 1.0f;
    float eyeSize = 0.07f;      // diameter
    float eyeSpacing = 0.12f;   // between the eye centres
    float eyeHeight = 0.03f;    // above the head's centre
    glm::vec4 eyeColor{0.08f, 0.08f, 0.12f, 1.0f};
    glm::vec4 glintColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// The ring under the player's feet that tells it apart from the bots: a band of `color` edged on
// both sides by `outlineColor`, so it reads on light and on saturated tiles alike.
struct RigMarker {
    float diameter = 1.1f;   // outside of the band
    float outline = 0.04f;   // width of each edge
    float height = 0.03f;    // above the feet
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 outlineColor{0.13f, 0.15f, 0.16f, 1.0f};
};

// Physics identity of a side (player or bots): the root and every bone carry it.
struct RigSide {
    int layer = 0;
    std::string tag;
};

// One mesh of an accessory, fixed to a bone.
struct AccessoryPart {
    Bone bone = Bone::Head;
    rt::MeshShape shape = rt::MeshShape::Box;
    glm::vec3 offset{0.0f};
    glm::vec3 size{0.1f};
    glm::vec3 rotation{0.0f};
};

// A bone angle that swings: amplitude × sin(2π (harmonic × cycles + phase)).
struct Oscillator {
    Bone bone = Bone::Hip;
    int axis = 0;  // 0 x, 1 y, 2 z
    float amplitude = 0.0f;
    float harmonic = 1.0f;
    float phase = 0.0f;  // in cycles
};

using PoseAngles = std::array<glm::vec3, kBoneCount>;

// A procedural motion: a base pose, swinging angles and a bob of the hip, at `frequency`
// cycles per second. A still pose has no oscillators.
struct Motion {
    std::string name;
    float frequency = 1.0f;
    PoseAngles base{};
    std::vector<Oscillator> oscillators;
    float bobHeight = 0.0f;    // the hip rises by up to this much
    float bobHarmonic = 1.0f;  // bobs per cycle
};

// The run cycle, blended over the idle pose by "Speed".
struct RunTuning {
    float frequency = 2.0f;      // strides per second (left and right) at playback speed 1
    float strideDegrees = 40.0f; // thigh swing either side
    float kneeDegrees = 70.0f;   // deepest knee bend
    float armSwingDegrees = 35.0f;
    float elbowDegrees = 60.0f;  // forearm bend held while running
    float leanDegrees = 10.0f;   // forward lean of the spine
    float bobHeight = 0.05f;     // hip rise, twice per stride
};

// The flail played after "Falling" and when it ends.
struct FallingTuning {
    Motion motion;
    float settleSpeed = 0.5f;    // vertical speed below which the character counts as standing
    float settleSeconds = 0.2f;  // standing time that ends the flail
};

struct LookAtTuning {
    float maxYawDegrees = 70.0f;
    float maxPitchDegrees = 40.0f;
};

constexpr std::size_t kIdlePoseCount = 5;
constexpr std::size_t kDanceCount = 7;

struct AnimationTuning {
    float blendSeconds = 0.1f;  // damping of every bone toward its pose; 0 snaps
    RunTuning run;
    Motion neutral;                               // "RandomPose" 0
    std::array<Motion, kIdlePoseCount> idlePoses; // "RandomPose" 1 to 5
    std::array<Motion, kDanceCount> dances;       // "Dancing" 0 to 6
    FallingTuning falling;
    LookAtTuning lookAt;
};

struct RigData {
    std::array<RigBone, kBoneCount> bones;
    float standingHeight = 0.0f;  // the rest pose's highest collider point above the feet
    RigRoot root;
    RigShadow shadow;
    RigFace face;
    RigMarker marker;
    RigSide player;
    RigSide bot;
    std::array<std::vector<AccessoryPart>, kAccessoryCount> accessories;  // indexed by ACCESSORY
    AnimationTuning animation;

    const RigBone& bone(Bone b) const { return bones[BoneIndex(b)]; }
};
