/*
 * Loads the map on the first request and keeps the reference. An empty map path gives nullptr, and
 * a load that yielded nothing is tried again on the next call.
 */
#include "foundation/LocationInfo.hpp"

#include "foundation/LoadSource.hpp"

namespace Game {

MapOfInterestPoints* LocationInfo::GetMap() {
    if (!loadedMap && !map.empty())
        loadedMap = engine::Ref<MapOfInterestPoints>(KX_Library::Common::LoadSource::LoadObject<MapOfInterestPoints>(map));
    return loadedMap.get();
}

}  // namespace Game
