/*
 * Computes exact distances by splitting the work into two one-dimensional passes, columns first
 * and then rows. Squared distances make the split possible, since the x and y parts simply add.
 * The square root is therefore taken once, after both passes.
 */
#include "DistanceField.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// One dimension of the exact squared distance transform (lower envelope of parabolas):
// `values` holds squared distances along the line and is replaced by the transformed ones.
void TransformLine(std::vector<float>& values) {
    const int n = static_cast<int>(values.size());
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<int> apex(values.size());
    std::vector<float> bound(values.size() + 1);
    // Where the parabolas rooted at q and v cross. With both values 0, q = 6 and v = 2 give (36 -
    // 4) / (12 - 4) = 4, the midpoint.
    const auto meet = [&](int q, int v) {
        return ((values[q] + static_cast<float>(q * q)) - (values[v] + static_cast<float>(v * v))) /
               static_cast<float>(2 * q - 2 * v);
    };
    int first = 0;
    while (first < n && values[first] == inf) ++first;
    // A line without any finite value stays infinite; the row pass can still fill it from other
    // columns.
    if (first == n) return;
    int k = 0;
    apex[0] = first;
    bound[0] = -inf;
    bound[1] = inf;
    for (int q = first + 1; q < n; ++q) {
        // An infinite value has no parabola and would put infinity into the crossing.
        if (values[q] == inf) continue;
        float s = meet(q, apex[k]);
        // Drops parabolas that the new one hides entirely. bound[0] is -infinity and s is finite,
        // so k cannot fall below 0.
        while (s <= bound[k]) {
            --k;
            s = meet(q, apex[k]);
        }
        ++k;
        apex[k] = q;
        bound[k] = s;
        bound[k + 1] = inf;
    }
    std::vector<float> out(values.size());
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (bound[k + 1] < static_cast<float>(q)) ++k;
        const float d = static_cast<float>(q - apex[k]);
        out[q] = d * d + values[apex[k]];
    }
    values.swap(out);
}

}  // namespace

// An empty mask gives infinity everywhere.
std::vector<float> DistanceToMask(const std::vector<bool>& mask, int width, int height) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> squared(mask.size());
    for (size_t i = 0; i < mask.size(); ++i) squared[i] = mask[i] ? 0.0f : inf;
    std::vector<float> line;
    for (int x = 0; x < width; ++x) {
        line.assign(static_cast<size_t>(height), 0.0f);
        for (int y = 0; y < height; ++y) line[y] = squared[static_cast<size_t>(y) * width + x];
        TransformLine(line);
        for (int y = 0; y < height; ++y) squared[static_cast<size_t>(y) * width + x] = line[y];
    }
    for (int y = 0; y < height; ++y) {
        line.assign(squared.begin() + static_cast<long>(y) * width, squared.begin() + static_cast<long>(y + 1) * width);
        TransformLine(line);
        std::copy(line.begin(), line.end(), squared.begin() + static_cast<long>(y) * width);
    }
    for (float& d : squared) d = std::sqrt(d);
    return squared;
}
