#include "services/debug/DebugFullScreenAdsManager.hpp"

namespace Game {

void DebugFullScreenAdsManager::UpdateDebugText(const std::string& text) {
    if (engine::Text* line = debugText.get()) line->setText(text);
}

}  // namespace Game
