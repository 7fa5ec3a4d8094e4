/*
 * Tracks whether the head touches a tile, which Bot checks before standing up, and reports the
 * bot's fall when the head enters a Fall trigger.
 */
#include "match/BotHead.hpp"

#include "match/Bot.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/Collision.hpp"

void BotHead::onCollisionStay(const rt::Collision& collision) {
    if (collision.gameObject && collision.gameObject->tag == "Platform") isOnPlatform = true;
}

void BotHead::onCollisionExit(const rt::Collision& collision) {
    // Leaving one tile clears the flag even while another is touched; the next stay contact sets
    // it again.
    if (collision.gameObject && collision.gameObject->tag == "Platform") isOnPlatform = false;
}

void BotHead::onTriggerEnter(rt::Collider& other) {
    if (other.gameObject().tag != "Fall") return;
    if (Bot* bot = gameObject().getComponentInParent<Bot>()) bot->Fall();
}
