/*
 * Collects where the hero went and draws it over the district's plan as a PNG. The recorder is fed
 * after frames and thins the positions as they come; writing happens separately, from whatever
 * list of points is passed in.
 */
#include "app/RouteMap.hpp"

#include <fstream>

#include "content/city/District.hpp"
#include "content/city/DistrictGenerator.hpp"
#include "content/city/DistrictMap.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/body/Player.hpp"

namespace app {

void RouteRecorder::afterFrame(const engine::Engine& game) {
    const Game::Player* hero = game.world().findFirst<Game::Player>();
    if (!hero || points_.size() >= kMaxPoints) return;
    const engine::Vec3 p = hero->transform().position();
    // Measured from the last kept point, so slow movement adds up: with 0.1 m steps along a line,
    // the third one (0.3 m) is kept. Comparing squares avoids a root.
    if (!points_.empty() && (p - points_.back()).sqrMagnitude() < kSpacing * kSpacing) return;
    points_.push_back(p);
}

bool writeRouteMap(const engine::Engine& game, const std::vector<engine::Vec3>& route,
                   const std::filesystem::path& file, std::string& error) {
    // Declared out here because layout may point to it until the PNG is encoded.
    content::city::DistrictLayout generated;
    const content::city::DistrictLayout* layout = nullptr;
    if (const content::city::District* district = game.world().findFirst<content::city::District>()) {
        layout = &district->Layout;
    } else {
        const auto* parameters =
            game.resources().load<content::city::DistrictParameters>(content::city::DistrictParameters::ResourcePath);
        generated = content::city::GenerateDistrict(parameters ? *parameters : content::city::DistrictParameters{});
        layout = &generated;
    }
    const std::vector<std::uint8_t> png = content::city::DistrictMapPng(*layout, route);
    if (png.empty()) {
        error = "the map could not be encoded";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails late, as on a
    // full disk.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace app
