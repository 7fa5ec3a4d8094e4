#pragma once
// Shared helpers of the screens and the match presentation: counting and fill tweens, number
// texts, small collection helpers.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Random.hpp"
#include "runtime/Runtime.hpp"

namespace rt {
class Label;
class Image;
class RectTransform;
}  // namespace rt

class Utils {
public:
    // Counts the label's text from start to end over `duration`, in whole numbers. From the
    // first call on, tweens that do not choose a time mode run on real time.
    static void ChangeText(rt::Label& label, int32_t start, int32_t end, float duration);
    static void ChangeImageFill(rt::Image& image, float start, float end, float duration);
    static void ChangeImageWidth(rt::RectTransform& rect, float end, float duration);

    // Digits grouped in thousands with the user's separator ("12,345" in the invariant form).
    static std::string ToFormatString(int64_t value);
    // The same, written into `out` without allocating when its buffer has room (per-frame counters).
    static void ToFormatString(int64_t value, std::string& out);

    template <class T>
    static const T* GetLast(const std::vector<T>* list) {
        if (!list || list->empty()) return nullptr;
        return &list->back();
    }
    template <class K, class V>
    static bool CheckIsNullOrEmpty(const std::map<K, V>* map) {
        return !map || map->empty();
    }
    // One element, every element equally likely. The sequence must not be empty.
    template <class T>
    static const T& PickRandom(const std::vector<T>& sequence) {
        rt::Random& random = rt::Runtime::current().random();
        // Order by a fresh random key per element and take the first.
        size_t best = 0;
        uint64_t bestKey = random.next();
        for (size_t i = 1; i < sequence.size(); ++i) {
            const uint64_t key = random.next();
            if (key < bestKey) {
                bestKey = key;
                best = i;
            }
        }
        return sequence[best];
    }
};
