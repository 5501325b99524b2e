#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

namespace Game {

// The camera root: the scene object that holds the camera framework's
// service objects (the input hub, the touch-control layer, ...).
class CameraInstance {
public:
    static constexpr std::string_view RootName = "GameCamera";

    // The active root object named RootName, found once and kept while it
    // lives; made empty in the active scene when there is none.
    static engine::GameObject& GetCameraRoot();

    // The first T in the root's hierarchy (inactive objects included); when
    // there is none, a new child `name` of the root with a new T.
    template <class T>
    static T& CreateInstance(std::string_view name) {
        engine::GameObject& root = GetCameraRoot();
        if (T* found = root.getInChildren<T>(true)) return *found;
        return root.createChild(std::string(name)).addComponent<T>();
    }

private:
    static engine::Ref<engine::GameObject> root;
};

}  // namespace Game
