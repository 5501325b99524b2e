// The game's custom configuration holder hears of completed fetches from the
// remote-configuration service and reads its "custom_config" text.
#include <string>

#include "foundation/app/GameManagerCustom.hpp"
#include "services/RemoteConfig.hpp"

namespace Game {
namespace {

const std::string* liveCustomConfig() {
    const RemoteConfig* service = RemoteConfig::Ins();
    return service ? &service->custom_config : nullptr;
}

[[maybe_unused]] const bool registered =
    (GameManagerCustom::SetRemoteConfigSource({&RemoteConfig::OnFetchComplete, &liveCustomConfig}), true);

}  // namespace
}  // namespace Game
