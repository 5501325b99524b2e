/*
 * On waking, copies a fixed alpha threshold into the image found beside it.
 */
#include "foundation/screen/AlphaHit.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"

ENGINE_REGISTER_TYPE(KX_Library::Common::AlphaHit, "KX_Library.Common.AlphaHit", engine::Behaviour) {}

namespace KX_Library::Common {

void AlphaHit::onWake() {
    engine::Image* image = get<engine::Image>();
    if (!image) {
        engine::log::warning("AlphaHit: there is no image on " + std::string(gameObject().name()), this);
        return;
    }
    // Written only on waking, so a threshold that other code sets on the image later is not
    // overwritten here.
    image->alphaHitTestMinimumThreshold = MinimumAlpha;
}

}  // namespace KX_Library::Common
