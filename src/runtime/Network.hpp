#pragma once
// Internet reachability as the game sees it.
namespace rt {

class Network {
public:
    // True when the machine has a network interface other than loopback that is up and running,
    // unless the game was started offline.
    bool internetReachable() const;
    void forceOffline(bool offline) { forcedOffline_ = offline; }
    // Reachable whatever the machine's interfaces (tests of the online paths); offline still wins.
    void forceOnline(bool online) { forcedOnline_ = online; }

private:
    bool forcedOffline_ = false;
    bool forcedOnline_ = false;
};

}  // namespace rt
