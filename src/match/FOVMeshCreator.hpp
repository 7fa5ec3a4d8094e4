#pragma once
// A flat field-of-view cone in the horizontal plane: `segments` wedges from the object's origin,
// `Radius` long, spanning 90 ± `angle` degrees from +x toward +z (centred on +z), facing up.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/Material.hpp"

namespace rt {
struct CustomMesh;
}

class FOVMeshCreator : public rt::Component {
public:
    rt::CustomMesh* myMesh = nullptr;
    float Radius = 3.0f;
    float angle = 45.0f;
    float segments = 10.0f;
    float segmentAngle = 0.0f;
    std::vector<glm::vec3> verts;
    std::vector<glm::vec3> normals;
    std::vector<int> triangles;
    std::vector<glm::vec2> uvs;
    float actualAngle = 0.0f;
    rt::Material mat;

    void BuildMesh();

protected:
    void start() override;

private:
    rt::CustomMesh& AddHolder();
};
