/*
 * Finds or prepares a texture for a picture made of stamps, so that an unchanged picture need not
 * be stamped again. A lookup compares size, generation and stamps with the held slots; on a miss
 * it takes over a slot, gives it storage of the right size and tells the caller to stamp it. The
 * frame number passed in marks a slot as in use, and the end of a frame drops slots by the age of
 * that mark.
 */
#include "runtime/gl/StampedPictureCache.hpp"

#include <algorithm>

#include "runtime/gl/GlApi.hpp"

namespace rt::gl {

namespace {

bool sameStamp(const Quad2D& a, const Quad2D& b) {
    return a.min == b.min && a.max == b.max && a.uvMin == b.uvMin && a.uvMax == b.uvMax && a.color == b.color &&
           a.texture == b.texture && a.greyscale == b.greyscale;
}

// The count is compared first, so std::equal reads only as many stamps as the picture has.
bool sameStamps(const Quad2D* stamps, size_t count, const std::vector<Quad2D>& held) {
    return count == held.size() && std::equal(held.begin(), held.end(), stamps, sameStamp);
}

}  // namespace

StampedPictureCache::StampedPictureCache() : slots_(kMostKept) {
    for (Slot& slot : slots_) slot.stamps.reserve(kStampsReserved);
}

StampedPictureCache::~StampedPictureCache() {
    for (Slot& slot : slots_) release(slot);
}

void StampedPictureCache::release(Slot& slot) {
    if (slot.framebuffer) glDeleteFramebuffers(1, &slot.framebuffer);
    if (slot.texture) glDeleteTextures(1, &slot.texture);
    slot.framebuffer = slot.texture = 0;
    // A zero size makes the next miss on this slot allocate storage for its new texture. Clearing
    // the stamps keeps their capacity.
    slot.size = glm::ivec2(0);
    slot.stamps.clear();
}

size_t StampedPictureCache::held() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.held(); }));
}

StampedPictureCache::Slot& StampedPictureCache::slotFor(long frame) {
    // An empty slot, else the one shown longest ago while the cache is full, else a new one.
    Slot* oldest = nullptr;
    for (Slot& slot : slots_) {
        if (!slot.held()) return slot;
        // Slots already shown in this frame are passed over, since restamping one would overwrite
        // a picture the same frame uses.
        if (slot.lastShown != frame && (!oldest || slot.lastShown < oldest->lastShown)) oldest = &slot;
    }
    if (oldest && slots_.size() >= kMostKept) return *oldest;
    // Growing can move the slots, so a reference from an earlier find must not be used after this.
    return slots_.emplace_back();
}

StampedPictureCache::Slot& StampedPictureCache::find(const DrawList2D& list, const StampedPicture2D& picture, long frame,
                                                     bool& stamp) {
    const Quad2D* stamps = list.stamps.data() + picture.firstStamp;
    for (Slot& slot : slots_)
        if (slot.held() && slot.size == picture.size && slot.generation == picture.generation &&
            sameStamps(stamps, picture.stampCount, slot.stamps)) {
            slot.lastShown = frame;
            stamp = false;
            return slot;
        }
    Slot& slot = slotFor(frame);
    if (!slot.texture) {
        glGenTextures(1, &slot.texture);
        glGenFramebuffers(1, &slot.framebuffer);
    }
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    if (slot.size != picture.size) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.size.x, picture.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    slot.size = picture.size;
    slot.generation = picture.generation;
    slot.stamps.assign(stamps, stamps + picture.stampCount);
    slot.lastShown = frame;
    stamp = true;
    return slot;
}

void StampedPictureCache::endFrame(long frame) {
    // A picture last shown in frame 10 survives the end of frame 130 (120 is not above the limit)
    // and goes at 131.
    for (Slot& slot : slots_)
        if (slot.held() && frame - slot.lastShown > kKeepFrames) release(slot);
}

}  // namespace rt::gl
