/*
 * Turns 2D quads into triangles and draws them with one program from one growing vertex buffer.
 * For each frame, `draw` first has the cache find the list's pictures and stamps those that need
 * it, then gathers the visible quads, uploads them in `begin` and draws them run by run. Stamping
 * goes through the same `vertices_` and buffer, so it must be finished before the frame's own
 * quads are gathered. Quads have to be added before `begin`, which uploads them, and `init` must
 * have succeeded before anything is drawn.
 */
#include "runtime/gl/OverlayRenderer.hpp"

#include <glm/vec3.hpp>

#include "runtime/gl/GlApi.hpp"

#include "runtime/gl/GlTextureStore.hpp"
#include "runtime/gl/Shaders.hpp"

namespace rt::gl {

namespace {
const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

OverlayRenderer::OverlayRenderer(const GlTextureStore& textures) : textures_(textures) {
    // Up to this many pictures in a list, the resize in `preparePictures` needs no allocation.
    pictureTextures_.reserve(StampedPictureCache::kMostKept);
}

OverlayRenderer::~OverlayRenderer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool OverlayRenderer::init(std::string& error) {
    if (!program_.load(shaders::kOverlayVertex, shaders::kOverlayFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    // The vertex array records the attribute layout and the buffer each attribute reads. It does
    // not record the GL_ARRAY_BUFFER binding, so `begin` binds the buffer again before uploading.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, grey)));
    glBindVertexArray(0);
    return true;
}

void OverlayRenderer::begin(glm::ivec2 pixels) {
    glViewport(0, 0, pixels.x, pixels.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes GL_ONE as its source factor so that coverage builds up correctly in the target:
    // alpha 0.5 over a clear target leaves 0.5, where GL_SRC_ALPHA would leave 0.25. Stamped
    // pictures rely on this when they are shown later.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uWindow"), static_cast<float>(pixels.x), static_cast<float>(pixels.y));
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (vertices_.size() > capacity_) {
        // Makes twice the room needed, so a slowly growing list does not reallocate each frame:
        // 600 vertices against room for 400 make room for 1200. The capacity counts vertices, not
        // bytes, and does not shrink.
        capacity_ = vertices_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
}

void OverlayRenderer::end() {
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void OverlayRenderer::addQuad(const Quad2D& q) {
    const float grey = q.greyscale ? 1.0f : 0.0f;
    glm::vec4 c = q.color;
    glm::vec2 uvMin = q.uvMin, uvMax = q.uvMax;
    if (q.picture >= 0) {
        // A picture is premultiplied, its rows bottom up.
        c = glm::vec4(glm::vec3(c) * c.w, c.w);
        // With v running from 0 to 1, the quad's top edge now reads v = 1 and its bottom edge v =
        // 0.
        uvMin.y = 1.0f - uvMin.y;
        uvMax.y = 1.0f - uvMax.y;
    }
    const Vertex tl{q.min.x, q.min.y, uvMin.x, uvMin.y, c.x, c.y, c.z, c.w, grey};
    const Vertex tr{q.max.x, q.min.y, uvMax.x, uvMin.y, c.x, c.y, c.z, c.w, grey};
    const Vertex br{q.max.x, q.max.y, uvMax.x, uvMax.y, c.x, c.y, c.z, c.w, grey};
    const Vertex bl{q.min.x, q.max.y, uvMin.x, uvMax.y, c.x, c.y, c.z, c.w, grey};
    // Each quad adds exactly six vertices, in call order. `drawRuns` finds a quad's vertices by
    // multiplying its index by 6, so skipping a quad here would shift all that follow.
    vertices_.insert(vertices_.end(), {tl, tr, br, tl, br, bl});
}

unsigned OverlayRenderer::textureOf(const Quad2D& q) const {
    // The picture index is used unchecked: it must lie within the list that `preparePictures` last
    // handled.
    return q.picture >= 0 ? pictureTextures_[static_cast<size_t>(q.picture)] : textures_.glName(q.texture);
}

int OverlayRenderer::drawRuns(const Quad2D* quads, size_t count) {
    const int textured = program_.uniform("uTextured");
    int calls = 0;
    size_t runStart = 0;
    // Runs one step past the last quad so that the final run is closed by the same code. Quads
    // with textures A, A, B give one call for vertices 0 to 11 and one for 12 to 17; a count of 0
    // draws nothing.
    for (size_t i = 1; i <= count; ++i) {
        const Quad2D& first = quads[runStart];
        if (i < count && quads[i].texture == first.texture && quads[i].picture == first.picture) continue;
        const unsigned texture = textureOf(first);
        glUniform1i(textured, texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // A picture's colour already carries its alpha, and multiplying by it again would darken
        // soft edges. The straight-alpha function is put back after the call for the next run.
        if (first.picture >= 0) glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runStart * 6), static_cast<GLsizei>((i - runStart) * 6));
        if (first.picture >= 0) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ++calls;
        runStart = i;
    }
    return calls;
}

void OverlayRenderer::stampPicture(const DrawList2D& list, const StampedPicture2D& picture, unsigned texture,
                                   unsigned framebuffer) {
    // Straight-alpha stamps blended over a clear target leave premultiplied colour in it.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    vertices_.clear();
    const Quad2D* stamps = list.stamps.data() + picture.firstStamp;
    for (uint32_t i = 0; i < picture.stampCount; ++i) addQuad(stamps[i]);
    // Sets the viewport and `uWindow` to the picture's size, so the stamps' positions count in the
    // picture's pixels rather than the window's.
    begin(picture.size);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawRuns(stamps, picture.stampCount);
    end();
}

void OverlayRenderer::preparePictures(const DrawList2D& list) {
    // Stamping binds the pictures' framebuffers; the overlay then goes where it was going.
    GLint shown = -1;
    pictureTextures_.resize(list.pictures.size());
    for (size_t i = 0; i < list.pictures.size(); ++i) {
        bool stamp = false;
        const StampedPictureCache::Slot& slot = pictures_.find(list, list.pictures[i], frame_, stamp);
        if (stamp) {
            // Asked once, before the first stamping changes the binding, so a frame that stamps
            // nothing makes no query. The mark for not yet asked is -1 because 0 is a real answer,
            // the window's framebuffer.
            if (shown < 0) glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &shown);
            stampPicture(list, list.pictures[i], slot.texture, slot.framebuffer);
        }
        pictureTextures_[i] = slot.texture;
    }
    if (shown >= 0) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(shown));
}

int OverlayRenderer::draw(const DrawList2D& list, glm::ivec2 pixels) {
    ++frame_;
    if (!list.pictures.empty()) preparePictures(list);
    // Comes before the return for an empty list, so the cache hears of frames that show nothing
    // too.
    pictures_.endFrame(frame_);
    if (list.quads.empty()) return 0;
    vertices_.clear();
    for (const Quad2D& q : list.quads) addQuad(q);
    begin(pixels);
    const int calls = drawRuns(list.quads.data(), list.quads.size());
    end();
    return calls;
}

void OverlayRenderer::warmUp(const std::vector<unsigned>& textures, int pixels) {
    vertices_.clear();
    Quad2D quad;
    quad.max = glm::vec2(static_cast<float>(pixels));
    quad.color.w = 0.5f;
    addQuad(quad);
    begin(glm::ivec2(pixels));
    const int textured = program_.uniform("uTextured");
    // The quad untextured, then with each texture: every program variant the frames will use.
    auto drawVariants = [&] {
        glUniform1i(textured, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glUniform1i(textured, 1);
        for (const unsigned texture : textures) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
    };
    drawVariants();
    // A stamped picture: stamping into a picture's texture, then showing it premultiplied.
    GLint shown = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &shown);
    unsigned picture = 0, framebuffer = 0;
    glGenTextures(1, &picture);
    glBindTexture(GL_TEXTURE_2D, picture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels, pixels, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, while the default minifying filter expects mipmaps; without this line
    // the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawVariants();
    // The picture must stop being the render target before it is sampled, since reading a texture
    // while drawing into it is undefined.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(shown));
    glBindTexture(GL_TEXTURE_2D, picture);
    // `uTextured` is still 1 from the end of `drawVariants`, so the next draw samples the picture.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &picture);
    end();
}

}  // namespace rt::gl
