#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"
#include "foundation/app/ILocationInfo.hpp"
#include "world/locations/MapOfInterestPoints.hpp"

namespace Game {

// A location's settings asset. In its file, "map" names the resource of the
// location's MapOfInterestPoints, and "linksToHugeAssets" the resources that
// must stay loaded with it.
class LocationInfo : public engine::SettingsAsset, public ILocationInfo {
public:
    std::string locationSceneName;
    std::vector<std::string> linksToHugeAssets;
    // The resource path of the walk graph ("" for none).
    std::string map;

    std::string GetLocationSceneName() const override { return locationSceneName; }
    // The walk graph named by `map`, loaded on first use; nullptr (with the
    // loader's log line) when there is no such resource.
    MapOfInterestPoints* GetMap() override;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(LocationInfo, locationSceneName), ENGINE_FIELD(LocationInfo, linksToHugeAssets),
                          ENGINE_FIELD(LocationInfo, map)};
    }

private:
    engine::Ref<MapOfInterestPoints> loadedMap;
};

}  // namespace Game
