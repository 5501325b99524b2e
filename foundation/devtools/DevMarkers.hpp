#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Empty marker components that developers place on objects to find them in
// a scene; none has any behaviour.
class DebugController : public engine::Behaviour {
    ENGINE_TYPE(DebugController)
};

class DrawGizmoOnTransform : public engine::Behaviour {
    ENGINE_TYPE(DrawGizmoOnTransform)
};

class LodEditorAll : public engine::Behaviour {
    ENGINE_TYPE(LodEditorAll)
};

class Namespace : public engine::Behaviour {
    ENGINE_TYPE(Namespace)
    void Start() {}
    void Update() {}
};

}  // namespace Game
