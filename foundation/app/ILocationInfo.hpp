#pragma once
#include <string>

namespace Game {

class MapOfInterestPoints;

// What a location (an interior loaded over the city) tells the locations manager.
class ILocationInfo {
public:
    virtual ~ILocationInfo() = default;
    // The additive scene of the location.
    virtual std::string GetLocationSceneName() const = 0;
    // Its walk graph; nullptr when it has none.
    virtual MapOfInterestPoints* GetMap() = 0;
};

}  // namespace Game
