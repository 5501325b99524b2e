#pragma once
#include <cstdint>
#include <memory>

#include "engine/scene/Behaviour.hpp"

namespace engine {

class Material;

// Projects a material onto the surfaces in front of its object (a ground
// marker), through a perspective or orthographic volume along its +z.
class Projector : public Behaviour {
    ENGINE_TYPE(Projector)
    Projector() = default;
    Projector(const Projector&) = default;

    float fieldOfView = 60.0f;  // degrees, vertical
    float aspectRatio = 1.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    // Bit n set: layer n is not projected onto.
    std::uint32_t ignoreLayers = 0;
    std::shared_ptr<Material> material;
};

}  // namespace engine
