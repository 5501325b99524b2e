#pragma once
#include "economy/preview/PreviewIKHandler.hpp"
#include "player/arms/HandTargetFeeder.hpp"

namespace Game {

// On a weapon shown in the shop: feeds the preview figure's PreviewIKHandler.
class PreviewHandTarget : public HandTargetFeeder<PreviewIKHandler> {
    ENGINE_TYPE(PreviewHandTarget)
    PreviewHandTarget() = default;
    PreviewHandTarget(const PreviewHandTarget&) = default;
};

}  // namespace Game
