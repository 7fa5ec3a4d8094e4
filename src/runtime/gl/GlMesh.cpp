/*
 * Uploads a mesh once into static buffers and draws many copies of it per call. The constructor
 * records the vertex layout and index buffer in the vertex array; drawInstances() adds the
 * instance pointers for the buffer and range it is given.
 */
#include "runtime/gl/GlMesh.hpp"

#include "runtime/gl/GlApi.hpp"

namespace rt::gl {

namespace {
constexpr GLuint kFirstInstanceLocation = 3;
const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

GlMesh::GlMesh(const MeshGeometry& geometry) : indexCount_(static_cast<int>(geometry.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so drawInstances() need not bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, uv)));
    // Six vec4 slots cover an Instance: the matrix columns at locations 3 to 6, the colour at 7,
    // the parameters at 8. Divisor 1 advances them once per instance, not per vertex.
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(kFirstInstanceLocation + i);
        glVertexAttribDivisor(kFirstInstanceLocation + i, 1);
    }
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GlMesh::drawInstances(unsigned instanceBuffer, size_t first, size_t count) const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The starting instance is set through the pointers, as ES 3.0 has no base-instance draw. With
    // first = 2 and 96-byte instances the base is 192, and the colour (i = 4) is read from byte
    // 256.
    const size_t base = first * sizeof(Instance);
    for (GLuint i = 0; i < 6; ++i)
        glVertexAttribPointer(kFirstInstanceLocation + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              offset(base + i * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace rt::gl
