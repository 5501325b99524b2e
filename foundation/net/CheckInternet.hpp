#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

// Switches a panel between its online content and a no-connection notice.
class CheckInternet : public engine::Behaviour {
    ENGINE_TYPE(CheckInternet)

    // True when the device has NO network reachability: the name reads the
    // other way, and callers use it as "offline".
    static bool CheckInternetConnection();

    // Online: hides Another and shows Propertys. Offline: shows Another, hides
    // Propertys and shows InternetConnectionPanel. Unset objects are skipped.
    // Bound by name in scene data.
    void ConnectInternet();

    engine::Ref<engine::GameObject> Another;
    engine::Ref<engine::GameObject> Propertys;
    engine::Ref<engine::GameObject> InternetConnectionPanel;
};

}  // namespace Game
