#pragma once
// Holds a mesh built by code (vertex positions, normals, texture coordinates and triangle
// indices). A MeshRenderer on the same object whose mesh shape is Custom draws it.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "runtime/Component.hpp"

namespace rt {

struct CustomMesh {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<int> triangles;  // three vertex indices per triangle
    uint64_t version = 0;        // changes whenever the mesh is cleared or handed new data

    void clear() {
        vertices.clear();
        normals.clear();
        uvs.clear();
        triangles.clear();
        ++version;
    }
    void set(std::vector<glm::vec3> v, std::vector<glm::vec3> n, std::vector<int> t, std::vector<glm::vec2> uv) {
        vertices = std::move(v);
        normals = std::move(n);
        triangles = std::move(t);
        uvs = std::move(uv);
        ++version;
    }
};

class MeshFilter : public Component {
public:
    MeshFilter() : Component(false) {}
    CustomMesh mesh;
};

}  // namespace rt
