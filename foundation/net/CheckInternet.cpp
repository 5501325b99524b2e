/*
 * Shows either the online content or the no-connection objects, depending on the reachability the
 * device reports. ConnectInternet asks CheckInternetConnection once per call and nothing here
 * polls, so a later change shows only when it is called again.
 */
#include "foundation/net/CheckInternet.hpp"

#include "engine/core/Log.hpp"
#include "engine/web/Device.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::CheckInternet, "Game.CheckInternet", engine::Behaviour) {
    t.method("ConnectInternet", &Game::CheckInternet::ConnectInternet);
}

namespace {
// An unset object gives a warning that names the field, and the remaining objects are still
// switched.
void setActive(const engine::Ref<engine::GameObject>& object, bool active, const char* field,
               const CheckInternet& owner) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(active);
    } else {
        engine::log::warning(std::string("CheckInternet: ") + field + " is not set", &owner);
    }
}
}  // namespace

bool CheckInternet::CheckInternetConnection() {
    const engine::Device* device = engine::Device::find();
    // Without a device module the answer is true, so it counts as offline.
    return !device || device->internetReachability() == engine::NetworkReachability::NotReachable;
}

void CheckInternet::ConnectInternet() {
    // The result is negated because true means offline: this branch is the online one.
    if (!CheckInternetConnection()) {
        setActive(Another, false, "Another", *this);
        setActive(Propertys, true, "Propertys", *this);
    } else {
        setActive(Another, true, "Another", *this);
        setActive(Propertys, false, "Propertys", *this);
        setActive(InternetConnectionPanel, true, "InternetConnectionPanel", *this);
    }
}

}  // namespace Game
