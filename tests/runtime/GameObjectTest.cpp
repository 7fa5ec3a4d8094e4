#include "runtime/GameObject.hpp"

#include <gtest/gtest.h>

#include "runtime/Runtime.hpp"

namespace {
struct Base : rt::Component {};
struct Derived : Base {};
struct Other : rt::Component {};
// Looks for the object's Base while the object is being destroyed.
struct ComponentProbe : rt::Component {
    bool* lookedOut = nullptr;
    const Base** seenOut = nullptr;
    void onDestroy() override {
        *lookedOut = true;
        *seenOut = gameObject().getComponentOfExactType<Base>();
    }
};
}  // namespace

// The exact-type lookup finds a component of that type only: not one derived from it, not one
// already destroyed with its object.
TEST(GameObject, ExactTypeLookupFindsOnlyThatType) {
    rt::Runtime runtime(1);
    rt::GameObject& o = runtime.createObject("o");
    o.addComponent<Other>();
    Derived& derived = o.addComponent<Derived>();
    EXPECT_EQ(o.getComponentOfExactType<Base>(), nullptr);
    EXPECT_EQ(o.getComponent<Base>(), &derived);  // the cast lookup takes derived types
    EXPECT_EQ(o.getComponentOfExactType<Derived>(), &derived);
    Base& base = o.addComponent<Base>();
    EXPECT_EQ(o.getComponentOfExactType<Base>(), &base);

    bool looked = false;
    const Base* seen = &base;
    ComponentProbe& probe = o.addComponent<ComponentProbe>();  // after the Base: destroyed after it
    probe.lookedOut = &looked;
    probe.seenOut = &seen;
    runtime.destroy(o);
    runtime.step(1.0f / 60.0f);
    EXPECT_TRUE(looked);
    EXPECT_EQ(seen, nullptr);
}
