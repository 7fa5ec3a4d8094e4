#include "match/character/CharacterBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <string>

#include "match/IKController.hpp"
#include "match/Platform.hpp"
#include "match/RagDollController.hpp"
#include "match/SkinManager.hpp"
#include "match/character/PoseDriver.hpp"
#include "runtime/Animator.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/BoxCollider.hpp"
#include "runtime/physics/CapsuleCollider.hpp"
#include "runtime/physics/CharacterJoint.hpp"
#include "runtime/physics/RigidBody.hpp"
#include "runtime/physics/SphereCollider.hpp"
#include "runtime/render/BlobShadow.hpp"
#include "runtime/render/MeshRenderer.hpp"

// Index: pieces - one look's rig - characters - backdrop figures

namespace {

using RigPtr = std::shared_ptr<const RigData>;

// --- pieces ---

rt::GameObject& NewObject(rt::Runtime& runtime, std::string name, rt::GameObject* parent, const RigSide* side) {
    rt::GameObject& object = runtime.createObject(std::move(name), parent);
    if (side) {
        object.tag = side->tag;
        object.layer = side->layer;
    }
    return object;
}

void AddMesh(rt::GameObject& object, rt::MeshShape shape, const glm::vec3& size, const glm::vec4& color,
             std::string materialName) {
    auto& renderer = object.addComponent<rt::MeshRenderer>();
    renderer.mesh = {shape, size};
    renderer.material.name = std::move(materialName);
    renderer.material.color = color;
}

rt::Mesh BoneMesh(const RigCollider& c) {
    switch (c.shape) {
        case RigShape::Capsule: return {rt::MeshShape::Capsule, {2.0f * c.radius, c.height, 2.0f * c.radius}};
        case RigShape::Sphere: return {rt::MeshShape::Sphere, glm::vec3(2.0f * c.radius)};
        case RigShape::Box: break;
    }
    return {rt::MeshShape::RoundedBox, c.size};
}

// Bone colliders start disabled: an upright character is carried by its root collider alone.
void AddBoneCollider(rt::GameObject& bone, const RigCollider& c) {
    rt::Collider* collider = nullptr;
    switch (c.shape) {
        case RigShape::Capsule: collider = &bone.addComponent<rt::CapsuleCollider>(c.radius, c.height, c.center); break;
        case RigShape::Sphere: collider = &bone.addComponent<rt::SphereCollider>(c.radius, c.center); break;
        case RigShape::Box: collider = &bone.addComponent<rt::BoxCollider>(c.size, c.center); break;
    }
    collider->setEnabled(false);
}

void AddJoint(rt::GameObject& bone, const RigJoint& joint, rt::RigidBody& parentBody) {
    auto& characterJoint = bone.addComponent<rt::CharacterJoint>();
    characterJoint.setConnectedBody(&parentBody);
    characterJoint.setAxes({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    characterJoint.setLimits({joint.bendX.min, joint.bendX.max, joint.twistY, joint.swingZ});
}

// Where the head is drawn, in the head bone's space: its collider grown by the face's head scale
// upward from its bottom point. `place` maps a point of the collider-sized head there.
struct HeadDrawing {
    glm::vec3 center{0.0f};  // of the collider
    float radius = 0.0f;     // of the collider (half its height for a box)
    float scale = 1.0f;
    glm::vec3 drawnCenter() const { return center + glm::vec3(0.0f, radius * (scale - 1.0f), 0.0f); }
    glm::vec3 place(const glm::vec3& p) const { return drawnCenter() + (p - center) * scale; }
};

HeadDrawing DrawingOf(const RigCollider& collider, float scale) {
    const float radius = collider.shape == RigShape::Box ? collider.size.y / 2.0f : collider.radius;
    return {collider.center, radius, scale};
}

// Two eyes with a glint on the front (+z) of the head: flat discs (cylinders turned to face
// forward), cheap to draw and crisp at phone size, set into the head's surface where they sit.
void AddFace(rt::Runtime& runtime, rt::GameObject& head, const RigCollider& collider, const RigFace& face,
             const RigSide* side) {
    const HeadDrawing drawing = DrawingOf(collider, face.headScale);
    const float depth = face.eyeSize * 0.4f;
    const glm::quat facingForward = rt::quatFromEuler({90.0f, 0.0f, 0.0f});
    for (const float x : {-face.eyeSpacing / 2.0f, face.eyeSpacing / 2.0f}) {
        float front = (collider.shape == RigShape::Box ? collider.size.z / 2.0f : collider.radius) * face.headScale;
        if (collider.shape != RigShape::Box)
            front = std::sqrt(std::max(0.0f, front * front - x * x - face.eyeHeight * face.eyeHeight));
        rt::GameObject& eye = NewObject(runtime, "Eye", &head, side);
        eye.transform().setLocalPosition(drawing.drawnCenter() + glm::vec3(x, face.eyeHeight, front - depth * 0.45f));
        eye.transform().setLocalRotation(facingForward);
        AddMesh(eye, rt::MeshShape::Cylinder, {face.eyeSize, depth, face.eyeSize * 1.25f}, face.eyeColor, "eye");
        rt::GameObject& glint = NewObject(runtime, "Glint", &eye, side);
        // In the eye's frame: y points out of the face, -z up.
        glint.transform().setLocalPosition({face.eyeSize * 0.15f, face.eyeSize * 0.12f, -face.eyeSize * 0.25f});
        AddMesh(glint, rt::MeshShape::Cylinder, {face.eyeSize * 0.35f, face.eyeSize * 0.2f, face.eyeSize * 0.35f},
                face.glintColor, "eye");
    }
}

// The player's marker: the band with an outline ring outside it and one inside it, the band laid
// just above the two so it covers their overlap.
void AddMarker(rt::Runtime& runtime, rt::GameObject& parent, float height, const RigMarker& marker,
               const RigSide& side) {
    const float outer = marker.diameter / 2.0f;
    const float band = outer - marker.outline;
    // The inner edge ring ends where the band's inner share begins minus the outline's width.
    const float inner = band - marker.outline / rt::kRingInnerShare;
    struct Piece {
        const char* name;
        float radius, lift;
        const glm::vec4& color;
    };
    const Piece pieces[] = {{"Marker", band, 0.01f, marker.color},
                            {"Marker edge", outer, 0.0f, marker.outlineColor},
                            {"Marker edge", inner, 0.0f, marker.outlineColor}};
    rt::GameObject* first = nullptr;
    for (const Piece& piece : pieces) {
        rt::GameObject& ring = NewObject(runtime, piece.name, first ? first : &parent, &side);
        ring.transform().setLocalPosition({0.0f, first ? piece.lift - pieces[0].lift : height + piece.lift, 0.0f});
        AddMesh(ring, rt::MeshShape::Ring, {2.0f * piece.radius, 1.0f, 2.0f * piece.radius}, piece.color, "marker");
        if (!first) first = &ring;
    }
}

glm::vec4 PartColor(const CharacterLook& look, BodyPart part) {
    switch (part) {
        case BodyPart::Head: return look.head;
        case BodyPart::Limbs: return look.limbs;
        case BodyPart::Body: break;
    }
    return look.body;
}

// Bones ordered parents first (every parent chain ends at the hip).
std::array<std::size_t, kBoneCount> BuildOrder(const RigData& rig) {
    std::array<int, kBoneCount> depth{};
    for (std::size_t i = 0; i < kBoneCount; ++i)
        for (auto at = rig.bones[i].parent; at; at = rig.bone(*at).parent) ++depth[i];
    std::array<std::size_t, kBoneCount> order;
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
    return order;
}

// --- one look's rig ---

struct BuiltRig {
    rt::GameObject* root = nullptr;
    rt::Transform* hip = nullptr;
    rt::Animator* animator = nullptr;
};

struct RigOptions {
    const RigSide* side = nullptr;  // none: default tag and layer
    bool ragdoll = true;            // bones carry colliders, bodies and joints
    bool lookAt = false;            // an IKController beside the animator
    const std::function<void(rt::GameObject&)>* onHead = nullptr;
    bool hidden = false;            // the rig starts inactive
};

BuiltRig BuildRig(rt::Runtime& runtime, const RigPtr& rig, const CharacterLook& look, rt::GameObject& parent,
                  const RigOptions& options) {
    rt::GameObject& rigRoot = NewObject(runtime, "Look " + look.name, &parent, options.side);
    if (options.hidden) rigRoot.setActive(false);
    auto& animator = rigRoot.addComponent<rt::Animator>();
    if (options.lookAt) rigRoot.addComponent<IKController>();

    std::array<rt::GameObject*, kBoneCount> bones{};
    std::array<rt::RigidBody*, kBoneCount> bodies{};
    for (const std::size_t i : BuildOrder(*rig)) {
        const RigBone& data = rig->bones[i];
        rt::GameObject* boneParent = data.parent ? bones[BoneIndex(*data.parent)] : &rigRoot;
        rt::GameObject& bone = NewObject(runtime, std::string(kBoneNames[i]), boneParent, options.side);
        bone.transform().setLocalPosition(data.offset);
        if (options.ragdoll) {
            AddBoneCollider(bone, data.collider);
            bodies[i] = &bone.addComponent<rt::RigidBody>(data.mass, true);
            if (data.parent) AddJoint(bone, data.joint, *bodies[BoneIndex(*data.parent)]);
        }
        rt::GameObject& mesh = NewObject(runtime, std::string(kBoneNames[i]) + " mesh", &bone, options.side);
        const bool isHead = static_cast<Bone>(i) == Bone::Head;
        const HeadDrawing head = DrawingOf(data.mesh, isHead ? rig->face.headScale : 1.0f);
        mesh.transform().setLocalPosition(head.drawnCenter());
        const rt::Mesh shape = BoneMesh(data.mesh);
        AddMesh(mesh, shape.shape, shape.size * head.scale, PartColor(look, data.part), look.name);
        if (static_cast<Bone>(i) == Bone::Head) AddFace(runtime, bone, data.collider, rig->face, options.side);
        bones[i] = &bone;
    }
    if (look.accessory) {
        const auto kind = static_cast<std::size_t>(look.accessory->kind);
        for (const AccessoryPart& part : rig->accessories[kind]) {
            rt::GameObject& piece = NewObject(runtime, std::string(kAccessoryNames[kind]), bones[BoneIndex(part.bone)],
                                              options.side);
            // Parts on the head grow and move with the drawn head.
            const bool onHead = part.bone == Bone::Head;
            const HeadDrawing head =
                DrawingOf(rig->bone(Bone::Head).collider, onHead ? rig->face.headScale : 1.0f);
            piece.transform().setLocalPosition(onHead ? head.place(part.offset) : part.offset);
            piece.transform().setLocalRotation(rt::quatFromEuler(part.rotation));
            AddMesh(piece, part.shape, part.size * head.scale, look.accessory->color, look.name);
        }
    }
    if (options.onHead && *options.onHead) (*options.onHead)(*bones[BoneIndex(Bone::Head)]);

    auto& driver = rigRoot.addComponent<PoseDriver>();
    for (std::size_t i = 0; i < kBoneCount; ++i) driver.bones[i] = &bones[i]->transform();
    driver.rig = rig;
    return {&rigRoot, &bones[BoneIndex(Bone::Hip)]->transform(), &animator};
}

void AddRootBody(rt::GameObject& root, const RigRoot& data, bool kinematic) {
    auto& body = root.addComponent<rt::RigidBody>(data.mass, kinematic);
    body.setFreezeRotation(true, false, true);
    root.addComponent<rt::CapsuleCollider>(data.radius, data.height, data.center);
}

}  // namespace

// --- characters ---

rt::GameObject& BuildCharacter(rt::Runtime& runtime, const RigData& rig, const CharacterLooks& looks, bool isPlayer,
                               const std::function<void(rt::GameObject& head)>& onHead) {
    const RigPtr shared = std::make_shared<const RigData>(rig);
    const RigSide& side = isPlayer ? shared->player : shared->bot;
    rt::GameObject& root = NewObject(runtime, isPlayer ? "Player" : "Bot", nullptr, &side);
    root.setActive(false);
    AddRootBody(root, rig.root, false);

    rt::GameObject& shadow = NewObject(runtime, "Shadow", &root, &side);
    shadow.transform().setLocalPosition({0.0f, rig.shadow.height, 0.0f});
    if (isPlayer) AddMarker(runtime, shadow, rig.marker.height - rig.shadow.height, rig.marker, side);

    // Only the look shown at the start is built now, in its place among the character's objects
    // (so its parts run where a fully built character's would); any other is built when first
    // shown. Choosing it here takes the random draw a bot would take on waking.
    std::vector<SkinManager::SkinGroup> groups(looks.size());
    for (std::size_t i = 0; i < looks.size(); ++i) groups[i].skin = looks[i].first;
    std::optional<SKIN> start;
    if (!looks.empty()) start = StartSkin(isPlayer, looks.size(), runtime.random(), root.name);
    const std::size_t shown = start ? GroupShowing(groups, *start) : 0;
    // The head hook is the lambda's own copy: a look built later outlives this call's arguments.
    auto buildLook = [&runtime, &root, shared, sideData = &side, onHead](const CharacterLook& look,
                                                                        SkinManager::SkinGroup& group) {
        const BuiltRig built = BuildRig(runtime, shared, look, root, RigOptions{sideData, true, false, &onHead, true});
        group.objects.emplace_back(built.root);
        group.hipTrans = built.hip;
        group.animator = built.animator;
    };
    if (start) buildLook(looks[shown].second, groups[shown]);

    auto& skins = root.addComponent<SkinManager>();
    skins.skinGroups = std::move(groups);
    skins.isPlayer = isPlayer;
    skins.startSkin = start;
    root.addComponent<RagDollController>().fakeShadow = &shadow;
    // The blob under the character follows the shown look's hip, so it stays under a tumbling
    // body too, and lands on tiles only.
    rt::BlobShadow& blob = root.addComponent<rt::BlobShadow>();
    if (start) {
        const rt::Transform& hip = *skins.skinGroups[shown].hipTrans;
        blob.casters.emplace_back(&hip.gameObject());
        blob.restHeight = hip.position().y - root.transform().position().y;
    }
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (i == shown) continue;
        skins.skinGroups[i].build = [buildLook, look = looks[i].second, &blob](SkinManager::SkinGroup& group) {
            buildLook(look, group);
            blob.casters.emplace_back(&group.hipTrans->gameObject());
        };
    }
    blob.diameter = rig.shadow.diameter;
    blob.color = rig.shadow.color;
    blob.layers = 1u << static_cast<unsigned>(Platform::kLayer);

    root.setActive(true);
    return root;
}

// --- backdrop figures ---

rt::GameObject& BuildBackdropFigure(rt::Runtime& runtime, const RigData& rig, const BackdropFigure& figure) {
    const RigPtr shared = std::make_shared<const RigData>(rig);
    rt::GameObject& root = runtime.createObject("Backdrop figure");
    root.setActive(false);
    root.transform().setLocalPosition(figure.position);
    root.transform().setLocalRotation(rt::quatFromEuler({0.0f, 180.0f, 0.0f}));
    root.transform().setLocalScale(glm::vec3(figure.scale));
    AddRootBody(root, rig.root, true);
    BuildRig(runtime, shared, figure.look, root, RigOptions{nullptr, false, true, nullptr});
    root.setActive(true);
    return root;
}
