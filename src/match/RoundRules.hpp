#pragma once
// The numbers of a sticker round: how many tiles keep the round's sticker, how many show a
// wrong one, and whether a bot is sent to a dropping tile. Rounds grow harsher: after the
// second round fewer tiles may stay, and from the fifth on bots increasingly pick wrong tiles.
#include <algorithm>
#include <cmath>

struct RoundRules {
    // Tiles along one side of the board: 3 for 9 tiles, 4 for 16.
    static int Side(int tileCount) { return static_cast<int>(std::sqrt(static_cast<double>(tileCount))); }
    // The fewest tiles that keep the sticker in round `k` (1 for the first round).
    static int MinimumKeep(int tileCount, int k) {
        const int reduction = k > 2 ? k : 1;
        return std::max(Side(tileCount) - reduction, 1);
    }
    static int MaximumKeep(int tileCount) { return Side(tileCount); }
    // Tiles that show a wrong sticker.
    static int Others(int keep) { return keep >= 2 ? static_cast<int>(std::floor(1.5 * keep)) : 2; }
    // A bot's draw runs from 0 to k + 1; above 5 it goes to a dropping tile.
    static int WrongDrawCount(int k) { return k + 2; }
    static bool GoesWrong(int draw) { return draw > 5; }
};
