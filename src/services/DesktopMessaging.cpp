/*
 * Calls the subscribed handlers one by one, in subscription order, on the caller's thread; without
 * subscribers nothing happens.
 */
#include "services/DesktopMessaging.hpp"

void DesktopMessaging::DeliverToken(const std::string& token) const {
    const TokenReceivedEventArgs args{token};
    for (const TokenHandler& handler : tokenHandlers_) handler(*this, args);
}

void DesktopMessaging::DeliverMessage(const MessageReceivedEventArgs& message) const {
    for (const MessageHandler& handler : messageHandlers_) handler(*this, message);
}
