#pragma once
// One generated mesh on the GL context, drawn instanced: its vertex array holds the mesh's vertices
// (locations 0-2) and reads per-instance data (model matrix, colour, parameters: locations 3-8)
// from whichever instance buffer is bound when `drawInstances` is called.
#include <cstddef>

#include "runtime/render/MeshGeometry.hpp"

namespace rt::gl {

// Per-instance data, as the lit shader reads it.
struct Instance {
    float model[16];
    float color[4];
    float params[4];  // x: unlit share (0 lit, 1 flat colour); yzw unused
};

class GlMesh {
public:
    explicit GlMesh(const MeshGeometry& geometry);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Draws `count` instances starting at `first` in the bound GL_ARRAY_BUFFER of instances.
    void drawInstances(unsigned instanceBuffer, size_t first, size_t count) const;
    int triangleCount() const { return indexCount_ / 3; }

private:
    unsigned vao_ = 0, vertices_ = 0, indices_ = 0;
    int indexCount_ = 0;
};

}  // namespace rt::gl
