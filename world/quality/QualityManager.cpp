#include "world/quality/QualityManager.hpp"

#include "foundation/profile/BaseProfile.hpp"

namespace Game {

int QualityManager::CountPedestrians() {
    return BaseProfile::ResolveValue<int>(MaxCountPedestriansKey, DefaultCountPedestrians);
}

}  // namespace Game
