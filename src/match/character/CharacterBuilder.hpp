#pragma once
// Builds characters from the rig (RigData) and their looks.
//
// A character (player or bot):
//   root        tag/layer of its side; dynamic RigidBody (rotation frozen on x and z, so it stays
//               upright), the root CapsuleCollider, SkinManager (one group per look), RagDollController,
//               the BlobShadow that follows the shown look's hip down onto the tiles
//   ├ Shadow    at the feet, shown while the character stands (RagDollController::fakeShadow): it
//               carries the player's marker
//   └ Look ...  one rig per look built so far, shown only while it is the current look: Animator,
//               PoseDriver
//     └ hip ... bones with a collider, a kinematic RigidBody and a CharacterJoint to the parent
//               bone (none on the hip), each with a child mesh coloured by the look, and the
//               look's accessory meshes
// Only the look the character starts in is built with it (a bot's chosen then, by the random draw
// it would take on waking); another is built when first shown. Every look's rig is created
// inactive, so only the shown look's bodies enter the physics world.
// The root is built inactive and activated last: its components wake on the finished tree
// whether or not the build runs inside a template.
//
// A backdrop figure: one look, a kinematic root with its capsule at `position`, facing -z and
// scaled by `scale`; its bones carry meshes only (it never falls), and an IKController sits
// beside the animator, before the pose driver.
#include <functional>
#include <utility>
#include <vector>

#include "core/SKIN.hpp"
#include "core/content/BackdropTemplate.hpp"
#include "core/content/CharacterLook.hpp"
#include "match/character/RigData.hpp"

namespace rt {
class GameObject;
class Runtime;
}  // namespace rt

// The looks of a character with the SKIN value each group carries (a bot's: 0 to count - 1).
using CharacterLooks = std::vector<std::pair<SKIN, CharacterLook>>;

// `onHead` runs on the head bone of every look as it is built (the bots attach their BotHead there).
rt::GameObject& BuildCharacter(rt::Runtime& runtime, const RigData& rig, const CharacterLooks& looks, bool isPlayer,
                               const std::function<void(rt::GameObject& head)>& onHead = {});

rt::GameObject& BuildBackdropFigure(rt::Runtime& runtime, const RigData& rig, const BackdropFigure& figure);
