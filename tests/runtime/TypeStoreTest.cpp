#include "runtime/TypeStore.hpp"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

struct First {
    int value = 0;
};
struct Second {
    std::string text;
};

}  // namespace

// Each type keeps one state for the store's life, found again however the key was made; other
// types and other stores have their own.
TEST(TypeStoreTest, EachTypeKeepsItsOwnStateInEachStore) {
    rt::TypeStore store;
    First& first = store.get<First>(typeid(First));
    first.value = 7;
    store.get<Second>(typeid(Second)).text = "kept";
    const std::type_index copied(typeid(First));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&store.get<First>(copied), &first);
        EXPECT_EQ(store.get<First>(typeid(First)).value, 7);
        EXPECT_EQ(store.get<Second>(typeid(Second)).text, "kept");
    }
    rt::TypeStore other;
    EXPECT_EQ(other.get<First>(typeid(First)).value, 0);
    EXPECT_NE(&other.get<First>(typeid(First)), &first);
}
