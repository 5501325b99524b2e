#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "services/debug/DebugBannerManager.hpp"
#include "services/debug/DebugFullScreenAdsManager.hpp"
#include "services/debug/DebugNativeManager.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The services library's debug overlay, shown in development builds only: a
// button that opens a panel with the build version, the three remote JSON
// texts, the app-open settings, the remote configuration's status line and
// one sub-panel per ad kind, where the ad back-ends report what their units
// do. In a release build the overlay is hidden and nothing reaches it.
class DebugManager : public engine::Behaviour {
    ENGINE_TYPE(DebugManager)
public:
    // The first overlay to wake; nullptr while there is none (not an error).
    static DebugManager* Ins();
    // Set when an overlay wakes: the engine reports a development build.
    static bool IsDebug();

    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::GameObject> debugCanvas;
    engine::Ref<engine::GameObject> openDebugBtn;
    engine::Ref<engine::GameObject> debugPanel;
    engine::Ref<engine::Text> remoteStatusText;
    engine::Ref<engine::Text> adsConfigText;
    engine::Ref<engine::Text> customConfigText;
    engine::Ref<engine::Text> dataNetworkText;
    engine::Ref<engine::Text> localNetText;

    engine::Ref<DebugBannerManager> banner;
    engine::Ref<DebugFullScreenAdsManager> interstitial;
    engine::Ref<DebugFullScreenAdsManager> reward;
    engine::Ref<DebugFullScreenAdsManager> appOpen;
    engine::Ref<DebugNativeManager> native;

    // "REMOTE STT: " + text in the status line, in development builds only.
    void UpdateRemoteStatusText(std::string_view text);
    // The open button's and the panel's close button's click.
    void ShowDebugPanel(bool value);

    // Becomes Ins() when it is the first (its root object is then kept across
    // scene loads), takes the build kind and logs
    // "NET debug: True" or "NET debug: False". A release build hides the
    // overlay; a development build fills its texts, sets every sub-panel to
    // its defaults and waits for the remote texts.
    void onWake() override;

private:
    // Puts the fetched "ads_config", "custom_config" and "dataNetwork" texts,
    // indented, into their lines.
    void ShowRemoteTexts();

    static inline SceneInstance<DebugManager> instance{"DebugManager"};
    static bool isDebug;
};

}  // namespace Game
