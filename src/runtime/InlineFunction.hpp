/*
 * Hides the type of a callable behind two function pointers: the converting constructor builds the
 * callable in storage_, then sets call_ to run it and manage_ to copy, move or destroy it. Both
 * pointers are set and cleared together, and both null is the empty state. Copying, moving and
 * destruction go through manage_, since only the constructor knows the concrete type.
 */
#pragma once
// A callable kept inside the object itself, never on the heap: for callbacks made by the thousand
// in play (tween setters and completions), where a std::function would allocate for any capture
// larger than two pointers. A callable too large for the room fails to compile.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace rt {

template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // Leaves InlineFunction itself to the copy and move constructors; otherwise a non-const object
    // would match this template better and be stored inside itself.
    template <class F, class Fn = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Fn, InlineFunction> && std::is_invocable_r_v<R, Fn&, Args...>>>
    InlineFunction(F&& f) {
        static_assert(sizeof(Fn) <= Capacity, "the callable does not fit: capture less or give more room");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "the callable needs a stricter alignment");
        // Tests just the types that convert to bool, such as std::function and function pointers;
        // a capturing lambda has no such conversion and is stored untested.
        if constexpr (std::is_constructible_v<bool, const Fn&>)
            if (!static_cast<bool>(f)) return;  // an empty function or null pointer stays empty
        ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
        call_ = [](void* self, Args... args) -> R { return (*static_cast<Fn*>(self))(std::forward<Args>(args)...); };
        manage_ = [](Operation op, void* self, void* other) {
            Fn& mine = *static_cast<Fn*>(self);
            switch (op) {
                case Operation::CopyTo: ::new (other) Fn(mine); break;
                case Operation::MoveTo: ::new (other) Fn(std::move(mine)); break;
                case Operation::Destroy: mine.~Fn(); break;
            }
        };
    }
    InlineFunction(const InlineFunction& o) { copyFrom(o); }
    // Being noexcept, a move ends the program if the callable's own move constructor throws.
    InlineFunction(InlineFunction&& o) noexcept { moveFrom(o); }
    InlineFunction& operator=(const InlineFunction& o) {
        if (this != &o) {
            // copyFrom builds over raw storage, so the old callable must be destroyed first. If
            // the copy then throws, this object is left empty.
            reset();
            copyFrom(o);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            reset();
            moveFrom(o);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~InlineFunction() { reset(); }

    explicit operator bool() const { return call_ != nullptr; }
    // The object must not be empty: call_ is used without a test.
    R operator()(Args... args) const { return call_(storage_, std::forward<Args>(args)...); }

private:
    enum class Operation { CopyTo, MoveTo, Destroy };
    void reset() {
        if (manage_) manage_(Operation::Destroy, storage_, nullptr);
        call_ = nullptr;
        manage_ = nullptr;
    }
    void copyFrom(const InlineFunction& o) {
        if (!o.call_) return;
        o.manage_(Operation::CopyTo, o.storage_, storage_);
        call_ = o.call_;
        manage_ = o.manage_;
    }
    void moveFrom(InlineFunction& o) {
        if (!o.call_) return;
        o.manage_(Operation::MoveTo, o.storage_, storage_);
        call_ = o.call_;
        manage_ = o.manage_;
        // A moved-from callable still needs its destructor, so the source is destroyed and becomes
        // empty.
        o.reset();
    }

    // Mutable because the const call operator passes it on as a non-const pointer, which lets the
    // callable change its own captures.
    alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
    R (*call_)(void*, Args...) = nullptr;
    void (*manage_)(Operation, void*, void*) = nullptr;
};

}  // namespace rt
