#pragma once
// Starts the outside services the game reports to: the push-messaging token, the analytics back
// end (its dependency check, user properties and session time-out) and the attribution service.
// Owns the flag that lets the analytics door pass events on.
//
// The dependency check answers on whatever thread it finishes on; the answer is handed to the
// main thread through the runtime's queue, so SetupAnalytics and everything after it run there.
#include <chrono>
#include <memory>
#include <string>

#include "core/Singleton.hpp"
#include "services/AnalyticsDependencyCheck.hpp"
#include "services/MessagingService.hpp"

class AnalyticsApp;

class GameServices : public Singleton<GameServices> {
public:
    static constexpr std::chrono::minutes kSessionTimeout{30};

    // True once the analytics start-up has finished; events flow from then on.
    static bool AnalyticsInited();

    void InitAnalytics();
    void SetupAnalytics();
    void OnTokenReceived(const MessagingService& sender, const TokenReceivedEventArgs& token);
    // A message that arrives while the game runs has no effect in the game.
    void OnMessageReceived(const MessagingService& sender, const MessageReceivedEventArgs& message);

    // The analytics back end's application object; none until the dependency check succeeds.
    AnalyticsApp* AnalyticsAppObject() const { return analyticsApp; }
    // The last registration token the messaging service delivered; kept, not used further.
    const std::string& MessagingToken() const { return messagingToken; }

    GameServices();
    ~GameServices() override;

protected:
    void start() override;

private:
    void OnDependencyChecked(DependencyStatus status);
    void StartAttribution();

    AnalyticsApp* analyticsApp = nullptr;
    bool analyticsInited = false;
    std::string messagingToken;

    std::unique_ptr<AnalyticsDependencyCheck> dependencyCheck_;  // kept until its answer is in
    std::unique_ptr<AnalyticsApp> app_;
    bool checkStarted_ = false;
};
