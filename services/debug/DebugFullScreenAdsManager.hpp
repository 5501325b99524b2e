#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Text.hpp"

namespace Game {

// The debug overlay's panel of one full-screen ad kind (interstitial, rewarded
// or app-open). So far it carries the panel's free text line, where the ads
// facade writes the outcome of each interstitial request.
class DebugFullScreenAdsManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> debugText;

    // Puts `text` into the panel's text line (nothing when the line is not set).
    void UpdateDebugText(const std::string& text);
};

}  // namespace Game
