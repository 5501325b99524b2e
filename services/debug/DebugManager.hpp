#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "services/debug/DebugFullScreenAdsManager.hpp"

namespace Game {

// The services library's debug overlay, shown in development builds only.
// So far it holds the remote configuration's status line and the
// interstitial panel; in a release build nothing reaches them.
class DebugManager : public engine::Behaviour {
public:
    // The first overlay to wake; nullptr while there is none (not an error).
    static DebugManager* Ins();
    // Set when an overlay wakes: the engine reports a development build.
    static bool IsDebug();

    engine::Ref<engine::Text> remoteStatusText;
    engine::Ref<DebugFullScreenAdsManager> interstitial;

    // "REMOTE STT: " + text in the status line, in development builds only.
    void UpdateRemoteStatusText(std::string_view text);

    // Becomes Ins() when it is the first, takes the build kind and logs
    // "NET debug: True" or "NET debug: False".
    void onWake() override;

private:
    static inline SceneInstance<DebugManager> instance{"DebugManager"};
    static bool isDebug;
};

}  // namespace Game
