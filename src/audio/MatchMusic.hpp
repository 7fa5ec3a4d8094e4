#pragma once
// The music's scene bindings around a match: the match track while it runs, the start track
// once it has ended.
class MatchMusic {
public:
    static void MatchStarted();
    static void MatchEnded();
};
