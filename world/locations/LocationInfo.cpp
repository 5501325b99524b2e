/*
 * Loads the walk graph on first request and keeps it; a load that gave nothing is tried again next
 * time.
 */
#include "world/locations/LocationInfo.hpp"

#include "foundation/common/LoadSource.hpp"

namespace Game {

MapOfInterestPoints* LocationInfo::GetMap() {
    if (!loadedMap && !map.empty())
        loadedMap =
            engine::Ref<MapOfInterestPoints>(KX_Library::Common::LoadSource::LoadObject<MapOfInterestPoints>(map));
    return loadedMap.get();
}

}  // namespace Game
