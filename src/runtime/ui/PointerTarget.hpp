#pragma once
// A component that hears the pointer on its element. The event system finds the topmost
// element under the pointer, then the nearest object at or above it that has pointer targets,
// and tells every target on that object. A click is a press and a release on the same object.
namespace rt {

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerClick() {}
};

}  // namespace rt
