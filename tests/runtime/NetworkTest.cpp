/*
 * Checks that the overrides on a runtime's network decide what GameManager::NetworkAvailable()
 * reports: forced offline beats both the machine's own state and forced online, and lifting it
 * brings the machine's answer back.
 */
#include <gtest/gtest.h>

#include "core/GameManager.hpp"
#include "runtime/Runtime.hpp"

TEST(Network, StartedOfflineTheGameSeesNoInternet) {
    rt::Runtime rt;
    const bool machineOnline = GameManager::NetworkAvailable();  // whatever this machine has
    rt.network().forceOffline(true);
    EXPECT_FALSE(GameManager::NetworkAvailable());
    rt.network().forceOffline(false);
    EXPECT_EQ(GameManager::NetworkAvailable(), machineOnline);
}

TEST(Network, ForcedOnlineIsReachableUnlessStartedOffline) {
    rt::Runtime rt;
    rt.network().forceOnline(true);
    EXPECT_TRUE(GameManager::NetworkAvailable());
    rt.network().forceOffline(true);
    EXPECT_FALSE(GameManager::NetworkAvailable());
}
