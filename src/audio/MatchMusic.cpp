/*
 * Fades to the live assistant's match or start track; without an assistant, or with an empty name,
 * the music stays unchanged.
 */
#include "audio/MatchMusic.hpp"

#include "audio/AudioAssistant.hpp"

void MatchMusic::MatchStarted() {
    if (const AudioAssistant* audio = AudioAssistant::instance()) AudioAssistant::PlayMusic(audio->scene.matchTrack);
}

void MatchMusic::MatchEnded() {
    if (const AudioAssistant* audio = AudioAssistant::instance()) AudioAssistant::PlayMusic(audio->scene.startTrack);
}
