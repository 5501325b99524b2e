#pragma once
#include <string>

#include "engine/scene/Behaviour.hpp"

namespace KX_Library::Common {

// A sample of the scene loader: pressing L loads sceneName behind the default transition.
class LoadSceneDemo : public engine::Behaviour {
    ENGINE_TYPE(LoadSceneDemo)
    std::string sceneName;

    void onUpdate() override;
};

}  // namespace KX_Library::Common
