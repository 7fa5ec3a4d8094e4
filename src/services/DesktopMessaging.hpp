#pragma once
// The desktop has no push-messaging service: nothing here ever receives a token or a message
// from outside. Deliver* hands one to the subscribed handlers, as the service would (the tests
// use it; a platform that has such a service delivers through the same handlers).
#include "services/MessagingService.hpp"

class DesktopMessaging : public MessagingService {
public:
    void SetTokenRegistrationOnInitEnabled(bool enabled) override { registrationOnInit_ = enabled; }
    bool TokenRegistrationOnInitEnabled() const override { return registrationOnInit_; }
    void OnTokenReceived(TokenHandler handler) override { tokenHandlers_.push_back(std::move(handler)); }
    void OnMessageReceived(MessageHandler handler) override { messageHandlers_.push_back(std::move(handler)); }

    void DeliverToken(const std::string& token) const;
    void DeliverMessage(const MessageReceivedEventArgs& message) const;

private:
    bool registrationOnInit_ = false;
    std::vector<TokenHandler> tokenHandlers_;
    std::vector<MessageHandler> messageHandlers_;
};
