#pragma once
// The pictures the overlay makes from stamps (DrawList2D::pictures), kept while they are shown: a
// picture asked for again with the same stamps is drawn from the texture made the first time, so
// it is stamped once per text and style. A picture not shown for kKeepFrames frames gives its
// texture back; at most kMostKept are kept beyond those a frame shows. Slots are made up front
// with room for kStampsReserved stamps and reused, so neither finding nor stamping a picture of a
// few letters allocates.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "runtime/render/DrawList2D.hpp"

namespace rt::gl {

class StampedPictureCache {
public:
    static constexpr long kKeepFrames = 120;
    static constexpr size_t kMostKept = 4;
    // Stamps a slot holds without growing: a few outlined letters.
    static constexpr size_t kStampsReserved = 256;

    struct Slot {
        unsigned texture = 0, framebuffer = 0;  // premultiplied RGBA, its last row the picture's top
        glm::ivec2 size{0};
        uint64_t generation = 0;
        std::vector<Quad2D> stamps;
        long lastShown = -1;
        bool held() const { return texture != 0; }
    };

    StampedPictureCache();
    StampedPictureCache(const StampedPictureCache&) = delete;
    StampedPictureCache& operator=(const StampedPictureCache&) = delete;
    ~StampedPictureCache();

    // The slot holding `picture` in frame `frame`; `stamp` is true when its texture (of the
    // picture's size, its contents undefined) must be stamped now.
    Slot& find(const DrawList2D& list, const StampedPicture2D& picture, long frame, bool& stamp);
    // Gives back the textures of pictures not shown since `frame - kKeepFrames`.
    void endFrame(long frame);
    // Pictures held now.
    size_t held() const;

private:
    Slot& slotFor(long frame);
    void release(Slot& slot);

    std::vector<Slot> slots_;
};

}  // namespace rt::gl
