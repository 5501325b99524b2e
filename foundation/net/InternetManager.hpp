#pragma once
#include <functional>

#include "engine/routine/Routine.hpp"

namespace engine {
class Behaviour;
}

namespace KX_Library::Common {

// Whether the device reports a network connection, and a wait until it does.
// Nothing is sent over the network to find out.
class InternetManager {
public:
    // True when the device reports reachability by carrier data or by local
    // network; false when it reports none (or there is no device module).
    static bool IsInternetAvailable();

    // Starts IEWaitInternet on the component.
    static void WaitInternet(engine::Behaviour& component, std::function<void()> callback);
    // Waits on the shared wait object, which the engine checks once per frame,
    // then calls the callback once. Already online, the callback runs in the
    // next frame; never inside the call that starts the routine.
    static engine::Routine IEWaitInternet(std::function<void()> callback);

    // The one wait object every wait shares, made on first use.
    static const engine::WaitUntil& ieWaitInternet();
};

}  // namespace KX_Library::Common
