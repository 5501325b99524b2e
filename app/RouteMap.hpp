#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vec3.hpp"

namespace engine {
class Engine;
}

namespace app {

// The hero's route through a run, for the district map: a point whenever the
// hero's body is a quarter metre or more from the last one (at most a million).
class RouteRecorder {
public:
    static constexpr float kSpacing = 0.25f;
    static constexpr std::size_t kMaxPoints = 1000000;

    void afterFrame(const engine::Engine& game);
    const std::vector<engine::Vec3>& points() const { return points_; }

private:
    std::vector<engine::Vec3> points_;
};

// Writes the top-down PNG of the district with the route: the district of
// the loaded game scene, else the one the resource parameters make. False,
// with `error` set, when the file cannot be written.
bool writeRouteMap(const engine::Engine& game, const std::vector<engine::Vec3>& route,
                   const std::filesystem::path& file, std::string& error);

}  // namespace app
