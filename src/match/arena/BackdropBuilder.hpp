#pragma once
// Builds a themed backdrop from its designer template: the root (with the Background), the
// board facing back across the arena, the figure when the template has one (built from `rig`,
// its head following whatever the Background's ikController is pointed at), and the decorative
// props (drawn only, no collision).
namespace rt {
class GameObject;
class Runtime;
}  // namespace rt
struct BackdropTemplate;
struct RigData;

rt::GameObject& BuildBackdrop(rt::Runtime& runtime, const BackdropTemplate& backdrop, const RigData& rig);
