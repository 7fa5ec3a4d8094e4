#include "runtime/InlineFunction.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// An empty std::function or null pointer handed over stays empty (calling it would throw), and a
// callable's captures live exactly as long as the last copy holding them.
TEST(InlineFunction, EmptySourcesStayEmpty) {
    const std::function<void()> none;
    void (*null)() = nullptr;
    EXPECT_FALSE(rt::InlineFunction<void()>(none));
    EXPECT_FALSE(rt::InlineFunction<void()>(null));
    EXPECT_FALSE(rt::InlineFunction<void()>(nullptr));
    EXPECT_FALSE(rt::InlineFunction<void()>());
    int calls = 0;
    const std::function<void()> some = [&calls] { ++calls; };
    rt::InlineFunction<void()> wrapped(some);
    ASSERT_TRUE(wrapped);
    wrapped();
    EXPECT_EQ(calls, 1);
}

TEST(InlineFunction, CopiesAndMovesKeepTheCallableAndItsCapturesOnce) {
    auto count = std::make_shared<int>(0);
    {
        rt::InlineFunction<int(int)> add = [count](int v) { return ++*count + v; };
        EXPECT_EQ(count.use_count(), 2);
        rt::InlineFunction<int(int)> copy = add;
        EXPECT_EQ(count.use_count(), 3);
        rt::InlineFunction<int(int)> moved = std::move(add);
        EXPECT_FALSE(add);
        EXPECT_EQ(count.use_count(), 3);
        EXPECT_EQ(copy(10), 11);
        EXPECT_EQ(moved(10), 12);
        copy = nullptr;
        EXPECT_EQ(count.use_count(), 2);
        moved = copy;
        EXPECT_FALSE(moved);
    }
    EXPECT_EQ(count.use_count(), 1);
}
