#include "city/roads/RoadMap.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace Game {

namespace {

// Shorter than this a segment has no direction (the engine's normalising
// gives the zero vector), so no lane can be laid along it.
constexpr float MinSegmentLength = 1e-5f;

}  // namespace

int RoadMap::DropBrokenLinks(std::string_view map) {
    int dropped = 0;
    for (int i = 0; i < Count(); ++i) {
        std::vector<RoadMapLink>& links = Points[static_cast<std::size_t>(i)].links;
        for (std::size_t k = 0; k < links.size();) {
            const RoadMapPoint* target = Item(links[k].index);
            std::string problem;
            if (!target)
                problem = "links to the missing point " + std::to_string(links[k].index);
            else if ((target->Point - Points[static_cast<std::size_t>(i)].Point).magnitude() < MinSegmentLength)
                problem = "has a zero-length segment to point " + std::to_string(links[k].index);
            if (problem.empty()) {
                ++k;
                continue;
            }
            engine::log::error("Road map '" + std::string(map) + "': point " + std::to_string(i) + " " + problem +
                               "; the link is dropped");
            links.erase(links.begin() + static_cast<std::ptrdiff_t>(k));
            ++dropped;
        }
    }
    return dropped;
}

}  // namespace Game
