/*
 * Turns the rig's JSON tree into a filled RigData, checking values as it reads them. Load hands
 * each top-level node to a Read function, which names the keys it accepts with ExpectOnly, takes
 * required ones through At and optional ones through Find, and returns a plain value. A bad value
 * is reported through Fail on a node, so the error carries that node's place in the file. Checks
 * that compare several nodes, such as the parent chains, the height of the feet and the two
 * layers, run once the parts they compare have been read. Nothing is kept between calls.
 */
#include "match/character/RigLoader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"

// Index: numbers - bones - body, shadow, sides, accessories - motions - animation - Load

namespace {

using content_detail::JsonNode;

// How far the rest pose's lowest point may lie from the character's origin.
constexpr float kFeetTolerance = 0.02f;
// The widest edge of the player's marker, as a share of its diameter: wider, the inner edge would
// no longer fit inside the band (rings have a fixed inner share).
constexpr float kMarkerMaxOutline = 0.08f;

// --- numbers ---

float NumberIn(const JsonNode& node, float lo, float hi) {
    const float value = node.Number();
    // Both ends are allowed: with the range 0 to 89, a value of 89 passes and 89.5 fails.
    if (value < lo || value > hi) node.Fail(fmt::format("{} is outside {} to {}", value, lo, hi));
    return value;
}

// Zero passes here, unlike with PositiveNumber, for fields where it has a use: a blendSeconds of 0
// snaps, and a height of 0 lies level with the feet.
float NonNegativeRigNumber(const JsonNode& node) {
    const float value = node.Number();
    if (value < 0.0f) node.Fail(fmt::format("{} must not be negative", value));
    return value;
}

// Pairs each name with the enumerator of the same position, so the names must stand in the order
// of the enumeration, which must count up from 0 without gaps. For example kBoneNames[3],
// "upperArmL", becomes Bone 3, UpperArmL. Reordering only one of the two would still compile and
// give names the wrong bone.
template <typename T, std::size_t N>
constexpr std::array<std::pair<std::string_view, T>, N> Choices(const std::array<std::string_view, N>& names) {
    std::array<std::pair<std::string_view, T>, N> choices{};
    for (std::size_t i = 0; i < N; ++i) choices[i] = {names[i], static_cast<T>(i)};
    return choices;
}

// Used wherever a field's value names a bone: a bone's parent, an accessory part and an
// oscillator.
const auto kBones = Choices<Bone>(kBoneNames);
constexpr std::array<std::pair<std::string_view, BodyPart>, 3> kParts{{
    {"body", BodyPart::Body}, {"head", BodyPart::Head}, {"limbs", BodyPart::Limbs}}};
constexpr std::array<std::pair<std::string_view, RigShape>, 3> kColliderShapes{{
    {"capsule", RigShape::Capsule}, {"box", RigShape::Box}, {"sphere", RigShape::Sphere}}};
// These names serve accessory parts only; a bone's collider and mesh both go through
// kColliderShapes.
constexpr std::array<std::pair<std::string_view, rt::MeshShape>, 6> kMeshShapes{{
    {"box", rt::MeshShape::Box},
    {"rounded_box", rt::MeshShape::RoundedBox},
    {"sphere", rt::MeshShape::Sphere},
    {"capsule", rt::MeshShape::Capsule},
    {"cylinder", rt::MeshShape::Cylinder},
    {"cone", rt::MeshShape::Cone},
}};
constexpr std::array<std::pair<std::string_view, int>, 3> kAxes{{{"x", 0}, {"y", 1}, {"z", 2}}};

// --- bones ---

RigCollider ReadCollider(const JsonNode& node) {
    RigCollider collider;
    // The shape comes first because it decides which other keys are legal: a box with a radius is
    // refused instead of having the radius ignored. The fields that belong to other shapes keep
    // their defaults and mean nothing.
    collider.shape = node.At("shape").OneOf("collider shape", kColliderShapes);
    switch (collider.shape) {
        case RigShape::Box:
            node.ExpectOnly({"shape", "center", "size"});
            collider.size = node.At("size").PositiveVec3();
            break;
        case RigShape::Sphere:
            node.ExpectOnly({"shape", "center", "radius"});
            collider.radius = node.At("radius").PositiveNumber();
            break;
        case RigShape::Capsule: {
            node.ExpectOnly({"shape", "center", "radius", "height"});
            collider.radius = node.At("radius").PositiveNumber();
            const JsonNode height = node.At("height");
            collider.height = height.PositiveNumber();
            // The height counts the caps, so a radius of 0.1 needs a height of at least 0.2.
            // Exactly 0.2 passes and leaves no straight part between the caps.
            if (collider.height < 2.0f * collider.radius) {
                height.Fail(fmt::format("{} is shorter than the capsule's two caps (twice the radius, {})",
                                        collider.height, 2.0f * collider.radius));
            }
            break;
        }
    }
    // Without a center the shape sits on the bone's own origin.
    if (const auto center = node.Find("center")) collider.center = center->Vec3();
    return collider;
}

AngleRange ReadRange(const JsonNode& node) {
    const std::vector<JsonNode> ends = node.Elements();
    if (ends.size() != 2) node.Fail("expected [min, max] in degrees");
    // Braces evaluate from left to right, so a bad minimum is reported before a bad maximum. Equal
    // ends pass and leave the bone a single allowed angle.
    const AngleRange range{NumberIn(ends[0], -180.0f, 180.0f), NumberIn(ends[1], -180.0f, 180.0f)};
    if (range.min > range.max) node.Fail(fmt::format("minimum {} is above maximum {}", range.min, range.max));
    return range;
}

RigJoint ReadJoint(const JsonNode& node) {
    node.ExpectOnly({"bendX", "twistY", "swingZ"});
    // The twist stops at 89 because RigJoint needs that limit below 90. The values fill RigJoint
    // by position, so their order must follow its fields.
    return {ReadRange(node.At("bendX")), NumberIn(node.At("twistY"), 0.0f, 89.0f),
            NumberIn(node.At("swingZ"), 0.0f, 180.0f)};
}

RigBone ReadBone(const JsonNode& node, Bone bone) {
    node.ExpectOnly({"parent", "offset", "collider", "mesh", "mass", "joint", "part"});
    RigBone rig;
    // The hip is the one bone without a parent or joint, and naming either is an error. For the
    // other bones both are required, so an empty parent marks the hip and lets walks up the chain
    // end there.
    if (bone == Bone::Hip) {
        if (const auto parent = node.Find("parent")) parent->Fail("the hip is the rig's reference bone and has no parent");
        if (const auto joint = node.Find("joint")) joint->Fail("the hip has no joint (it has no parent bone)");
    } else {
        const JsonNode parent = node.At("parent");
        rig.parent = parent.OneOf("bone", kBones);
        // Only the shortest loop can be seen from a single bone; longer ones need the whole set
        // and are caught in ReadBones.
        if (*rig.parent == bone) parent.Fail("a bone cannot be its own parent");
        rig.joint = ReadJoint(node.At("joint"));
    }
    rig.offset = node.At("offset").Vec3();
    rig.collider = ReadCollider(node.At("collider"));
    const auto mesh = node.Find("mesh");
    if (mesh && bone == Bone::Head) mesh->Fail("the head is drawn from its collider (face.headScale sizes it)");
    // The collider is copied when no mesh is given, so code that draws a bone can use rig.mesh
    // without asking whether the file had one.
    rig.mesh = mesh ? ReadCollider(*mesh) : rig.collider;
    rig.mass = node.At("mass").PositiveNumber();
    rig.part = node.At("part").OneOf("body part", kParts);
    return rig;
}

std::array<RigBone, kBoneCount> ReadBones(const JsonNode& node) {
    node.ExpectOnly({kBoneNames.begin(), kBoneNames.end()});
    std::array<RigBone, kBoneCount> bones;
    // Every bone is required, and its place in kBoneNames is also its index in the result, which
    // RigData::bone relies on.
    for (std::size_t i = 0; i < kBoneCount; ++i) bones[i] = ReadBone(node.At(kBoneNames[i]), static_cast<Bone>(i));
    // Every chain of parents must end at the hip: a loop would leave bones outside the rig.
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        // The hip has no parent, so its own walk ends before the first step.
        std::optional<Bone> at = bones[i].parent;
        for (std::size_t steps = 0; at && *at != Bone::Hip; ++steps) {
            // A chain without a loop passes at most nine other bones before the hip, so reaching
            // eleven steps proves that one was visited twice. If spine and head name each other as
            // parent, the walk swings between them until this stops it; lowerArmL under upperArmL
            // under spine under hip ends after two steps.
            if (steps == kBoneCount) {
                node.At(kBoneNames[i]).At("parent").Fail(
                    fmt::format("the parents of \"{}\" loop without reaching the hip", kBoneNames[i]));
            }
            at = bones[BoneIndex(*at)].parent;
        }
    }
    return bones;
}

// The rest pose's lowest and highest collider points above the character's origin.
std::pair<float, float> RestSpan(const std::array<RigBone, kBoneCount>& bones) {
    // Needs bones that have passed the loop check in ReadBones, since the walk up the parents
    // below has no step limit of its own.
    float lowest = 0.0f, highest = 0.0f;
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        float y = bones[i].offset.y;
        // Bones are not turned in the rest pose, so a bone's height is the plain sum of the y
        // offsets up to and including the hip's, which is measured from the character's origin.
        for (std::optional<Bone> at = bones[i].parent; at; at = bones[BoneIndex(*at)].parent) y += bones[BoneIndex(*at)].offset.y;
        const RigCollider& c = bones[i].collider;
        // Half the shape's extent along y. A box 0.4 tall, centred 0.2 below a bone at y 0.4,
        // spans 0.4 - 0.2 - 0.2 = 0 up to 0.4.
        const float halfHeight = c.shape == RigShape::Box ? c.size.y * 0.5f
                                 : c.shape == RigShape::Capsule ? c.height * 0.5f
                                                                : c.radius;
        const float bottom = y + c.center.y - halfHeight, top = y + c.center.y + halfHeight;
        // The first bone sets both values. Starting from 0 instead would hide a rig that floats:
        // with its lowest point at 0.3, the minimum would still come out as 0 and pass the feet
        // check in Load.
        lowest = i == 0 ? bottom : std::min(lowest, bottom);
        highest = i == 0 ? top : std::max(highest, top);
    }
    return {lowest, highest};
}

// --- body, shadow, sides, accessories ---

RigRoot ReadRoot(const JsonNode& node) {
    node.ExpectOnly({"radius", "height", "center", "mass"});
    RigRoot root;
    root.radius = node.At("radius").PositiveNumber();
    const JsonNode height = node.At("height");
    root.height = height.PositiveNumber();
    // As with a bone's capsule, the height includes both caps, and exactly twice the radius
    // passes.
    if (root.height < 2.0f * root.radius) height.Fail("the root capsule is shorter than twice its radius");
    root.center = node.At("center").Vec3();
    root.mass = node.At("mass").PositiveNumber();
    return root;
}

RigShadow ReadShadow(const JsonNode& node) {
    node.ExpectOnly({"diameter", "thickness", "height", "color"});
    // The values go in by position, in the order RigShadow declares its fields. Swapping two
    // lengths there or here would still compile, and the same holds for ReadFace and ReadMarker.
    return {node.At("diameter").PositiveNumber(), node.At("thickness").PositiveNumber(),
            NonNegativeRigNumber(node.At("height")), node.At("color").Color()};
}

RigFace ReadFace(const JsonNode& node) {
    node.ExpectOnly({"headScale", "eyeSize", "eyeSpacing", "eyeHeight", "eyeColor", "glintColor"});
    // The eye height may be negative, which puts the eyes below the head's centre; the other
    // lengths must be above zero.
    RigFace face{node.At("headScale").PositiveNumber(), node.At("eyeSize").PositiveNumber(),
                 node.At("eyeSpacing").PositiveNumber(), node.At("eyeHeight").Number(), node.At("eyeColor").Color(),
                 node.At("glintColor").Color()};
    // Exactly 1 is allowed and draws the head at the size of its collider.
    if (face.headScale < 1.0f) node.At("headScale").Fail("must be at least 1 (the head is never drawn smaller than its collider)");
    return face;
}

RigMarker ReadMarker(const JsonNode& node) {
    node.ExpectOnly({"diameter", "outline", "height", "color", "outlineColor"});
    const RigMarker marker{node.At("diameter").PositiveNumber(), node.At("outline").PositiveNumber(),
                           NonNegativeRigNumber(node.At("height")), node.At("color").Color(),
                           node.At("outlineColor").Color()};
    // The inner edge is a ring of its own: it must stay outside the band's inner share.
    if (marker.outline > kMarkerMaxOutline * marker.diameter)
        node.At("outline").Fail(fmt::format("must be at most {} of the diameter", kMarkerMaxOutline));
    return marker;
}

RigSide ReadSide(const JsonNode& node) {
    node.ExpectOnly({"layer", "tag"});
    RigSide side;
    const JsonNode layer = node.At("layer");
    side.layer = layer.Integer();
    // Only the range is checked here; that the two sides differ is checked in Load, where both are
    // known.
    if (side.layer < 0 || side.layer > 31) layer.Fail(fmt::format("layer {} is outside 0 to 31", side.layer));
    side.tag = node.At("tag").NonEmptyString();
    return side;
}

AccessoryPart ReadAccessoryPart(const JsonNode& node) {
    node.ExpectOnly({"bone", "shape", "offset", "size", "rotation"});
    AccessoryPart part;
    part.bone = node.At("bone").OneOf("bone", kBones);
    part.shape = node.At("shape").OneOf("mesh shape", kMeshShapes);
    part.offset = node.At("offset").Vec3();
    part.size = node.At("size").PositiveVec3();
    // Without a rotation the part keeps zero angles and lines up with its bone.
    if (const auto rotation = node.Find("rotation")) part.rotation = rotation->Vec3();
    return part;
}

std::array<std::vector<AccessoryPart>, kAccessoryCount> ReadAccessories(const JsonNode& node) {
    node.ExpectOnly({kAccessoryNames.begin(), kAccessoryNames.end()});
    std::array<std::vector<AccessoryPart>, kAccessoryCount> accessories;
    for (std::size_t i = 0; i < kAccessoryCount; ++i) {
        const JsonNode parts = node.At(kAccessoryNames[i]);
        // The index follows kAccessoryNames, so the parts of "cape" land in slot 1. The file's
        // order of parts within an accessory is kept.
        for (const JsonNode& part : parts.Elements()) accessories[i].push_back(ReadAccessoryPart(part));
        if (accessories[i].empty()) parts.Fail("an accessory needs at least one part");
    }
    return accessories;
}

// --- motions ---

PoseAngles ReadPose(const JsonNode& node) {
    node.ExpectOnly({kBoneNames.begin(), kBoneNames.end()});
    PoseAngles pose{};
    // A bone left out keeps zero angles, which is its rest pose, so a pose lists only the bones it
    // turns. The key check above turns a misspelt bone name into an error instead of a bone that
    // silently stays at rest.
    for (std::size_t i = 0; i < kBoneCount; ++i)
        if (const auto angles = node.Find(kBoneNames[i])) pose[i] = angles->Vec3();
    return pose;
}

Oscillator ReadOscillator(const JsonNode& node) {
    node.ExpectOnly({"bone", "axis", "amplitude", "harmonic", "phase"});
    Oscillator osc;
    osc.bone = node.At("bone").OneOf("bone", kBones);
    osc.axis = node.At("axis").OneOf("axis", kAxes);
    // Amplitude and phase may have either sign. A phase of 0.5 swings a limb opposite to one with
    // phase 0, and a phase of 0.25 starts it at full amplitude, since sin(2π × 0.25) is 1.
    osc.amplitude = node.At("amplitude").Number();
    if (const auto harmonic = node.Find("harmonic")) osc.harmonic = harmonic->PositiveNumber();
    if (const auto phase = node.Find("phase")) osc.phase = phase->Number();
    return osc;
}

Motion ReadMotion(const JsonNode& node) {
    node.ExpectOnly({"name", "frequency", "pose", "swing", "bob"});
    Motion motion;
    motion.name = node.At("name").NonEmptyString();
    // A still pose must give a frequency above zero too, although without swing or bob nothing in
    // it moves.
    motion.frequency = node.At("frequency").PositiveNumber();
    if (const auto pose = node.Find("pose")) motion.base = ReadPose(*pose);
    if (const auto swing = node.Find("swing"))
        for (const JsonNode& osc : swing->Elements()) motion.oscillators.push_back(ReadOscillator(osc));
    // A bob must state its height once it is given; its harmonic stays at one bob per cycle unless
    // set. With no bob the height stays 0.
    if (const auto bob = node.Find("bob")) {
        bob->ExpectOnly({"height", "harmonic"});
        motion.bobHeight = NonNegativeRigNumber(bob->At("height"));
        if (const auto harmonic = bob->Find("harmonic")) motion.bobHarmonic = harmonic->PositiveNumber();
    }
    return motion;
}

template <std::size_t N>
std::array<Motion, N> ReadMotions(const JsonNode& node, std::string_view what) {
    const std::vector<JsonNode> elements = node.Elements();
    // The count must match exactly because the arrays have a fixed size: a shorter list would
    // leave empty motions at the end. Six dances instead of seven fail with "expected exactly 7
    // dances, found 6".
    if (elements.size() != N) node.Fail(fmt::format("expected exactly {} {}, found {}", N, what, elements.size()));
    std::array<Motion, N> motions;
    for (std::size_t i = 0; i < N; ++i) motions[i] = ReadMotion(elements[i]);
    return motions;
}

// --- animation ---

RunTuning ReadRun(const JsonNode& node) {
    node.ExpectOnly({"frequency", "strideDegrees", "kneeDegrees", "armSwingDegrees", "elbowDegrees", "leanDegrees",
                     "bobHeight"});
    RunTuning run;
    // Each run value must be in the file; the defaults in RunTuning never stand in for a missing
    // key.
    run.frequency = node.At("frequency").PositiveNumber();
    run.strideDegrees = NumberIn(node.At("strideDegrees"), 0.0f, 90.0f);
    run.kneeDegrees = NumberIn(node.At("kneeDegrees"), 0.0f, 150.0f);
    run.armSwingDegrees = NumberIn(node.At("armSwingDegrees"), 0.0f, 90.0f);
    run.elbowDegrees = NumberIn(node.At("elbowDegrees"), 0.0f, 150.0f);
    // The lean is the one run angle that may be negative, which tips the spine backward.
    run.leanDegrees = NumberIn(node.At("leanDegrees"), -45.0f, 45.0f);
    run.bobHeight = NonNegativeRigNumber(node.At("bobHeight"));
    return run;
}

FallingTuning ReadFalling(const JsonNode& node) {
    node.ExpectOnly({"motion", "settleSpeed", "settleSeconds"});
    // A settle time of 0 is accepted, while the settle speed must be above zero.
    return {ReadMotion(node.At("motion")), node.At("settleSpeed").PositiveNumber(),
            NonNegativeRigNumber(node.At("settleSeconds"))};
}

LookAtTuning ReadLookAt(const JsonNode& node) {
    node.ExpectOnly({"maxYawDegrees", "maxPitchDegrees"});
    return {NumberIn(node.At("maxYawDegrees"), 0.0f, 180.0f), NumberIn(node.At("maxPitchDegrees"), 0.0f, 90.0f)};
}

AnimationTuning ReadAnimation(const JsonNode& node) {
    node.ExpectOnly({"blendSeconds", "run", "neutral", "idlePoses", "dances", "falling", "lookAt"});
    AnimationTuning animation;
    animation.blendSeconds = NonNegativeRigNumber(node.At("blendSeconds"));
    animation.run = ReadRun(node.At("run"));
    animation.neutral = ReadMotion(node.At("neutral"));
    // Order in the file matters: neutral takes "RandomPose" 0, so the first idle pose here answers
    // to 1, while the first dance answers to "Dancing" 0.
    animation.idlePoses = ReadMotions<kIdlePoseCount>(node.At("idlePoses"), "idle poses");
    animation.dances = ReadMotions<kDanceCount>(node.At("dances"), "dances");
    animation.falling = ReadFalling(node.At("falling"));
    animation.lookAt = ReadLookAt(node.At("lookAt"));
    return animation;
}

}  // namespace

// --- Load ---

RigData RigLoader::Load(const std::filesystem::path& dataDir) {
    const nlohmann::json json = content_detail::ReadJsonFile(dataDir, kFile);
    const JsonNode root(json, kFile);
    root.ExpectOnly({"bones", "root", "shadow", "face", "marker", "player", "bot", "accessories", "animation"});
    RigData rig;
    // The bones are read first because the feet check and the standing height are worked out from
    // them.
    rig.bones = ReadBones(root.At("bones"));
    // The rest pose must stand on the character's origin: the root collider and the shadow sit there.
    const auto [lowest, highest] = RestSpan(rig.bones);
    // Sunk and floating feet both fail: a lowest point of -0.01 passes, while -0.05 and 0.05 do
    // not.
    if (std::abs(lowest) > kFeetTolerance)
        root.At("bones").Fail(fmt::format("the feet of the rest pose are at y {:.3f}; they must stand at the character's origin (0)", lowest));
    // Measured from the origin, which the check above has put within kFeetTolerance of the feet.
    rig.standingHeight = highest;
    rig.root = ReadRoot(root.At("root"));
    rig.shadow = ReadShadow(root.At("shadow"));
    rig.face = ReadFace(root.At("face"));
    rig.marker = ReadMarker(root.At("marker"));
    rig.player = ReadSide(root.At("player"));
    rig.bot = ReadSide(root.At("bot"));
    // Only the layers must differ; the two tags may be equal.
    if (rig.player.layer == rig.bot.layer)
        root.At("bot").At("layer").Fail("the bots need a layer of their own, apart from the player's");
    rig.accessories = ReadAccessories(root.At("accessories"));
    rig.animation = ReadAnimation(root.At("animation"));
    return rig;
}
