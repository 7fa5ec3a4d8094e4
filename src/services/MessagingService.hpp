#pragma once
// The push-messaging service: a registration token for this installation and the messages
// sent to it, each delivered to the handlers subscribed at that moment.
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TokenReceivedEventArgs {
    std::string Token;
};

struct MessageReceivedEventArgs {
    std::string From;
    std::vector<std::pair<std::string, std::string>> Data;
};

class MessagingService {
public:
    using TokenHandler = std::function<void(const MessagingService& sender, const TokenReceivedEventArgs&)>;
    using MessageHandler = std::function<void(const MessagingService& sender, const MessageReceivedEventArgs&)>;
    virtual ~MessagingService() = default;
    // Whether the service registers for a token by itself as it starts.
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    virtual bool TokenRegistrationOnInitEnabled() const = 0;
    virtual void OnTokenReceived(TokenHandler handler) = 0;
    virtual void OnMessageReceived(MessageHandler handler) = 0;
};
