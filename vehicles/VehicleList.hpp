/*
 * Numbers the vehicle models and turns a number back into its display name through a table that
 * runs parallel to the enum.
 */
#pragma once
#include <cstddef>
#include <iterator>
#include <string_view>

namespace Game {

// The vehicle models; stored by number.
enum class VehicleList : int {
    None = 0,
    F80Guard = 1,
    Pregunta = 2,
    Alpine = 3,
    SteelSnake = 4,
    ZBird = 5,
    Arancione = 6,
    SkyRay = 7,
    Cervo = 8,
    Bike = 9,
    MamasCar = 10,
    Jeep = 11,
    Van = 12,
    Universal = 13,
    Ambulance = 14,
    Police = 15,
    Helicopter = 16,
    MotoCrosser = 17,
    ShadowFighter = 18,
    RateSpacer = 19,
    Avalanche = 20,
    Longcarr = 21,
    Hammster = 22,
    Taxi = 23,
    Bigfoot = 24,
    Spider = 25,
    Steam = 26,
    Skull = 27,
    NimbusOver9K = 28,
    HoneyBadger = 29,
    Cessna = 30,
};

// The model's name as the interface shows it ("" for a number outside the list).
inline std::string_view VehicleListName(VehicleList model) {
    // Indexed by the enum's number, so a new model needs its name at the matching position; Taxi =
    // 23 reads the 24th entry.
    static constexpr std::string_view names[] = {
    "None",
    "F80Guard",
    "Pregunta",
    "Alpine",
    "SteelSnake",
    "ZBird",
    "Arancione",
    "SkyRay",
    "Cervo",
    "Bike",
    "MamasCar",
    "Jeep",
    "Van",
    "Universal",
    "Ambulance",
    "Police",
    "Helicopter",
    "MotoCrosser",
    "ShadowFighter",
    "RateSpacer",
    "Avalanche",
    "Longcarr",
    "Hammster",
    "Taxi",
    "Bigfoot",
    "Spider",
    "Steam",
    "Skull",
    "NimbusOver9K",
    "HoneyBadger",
    "Cessna"};
    // A negative number wraps to a huge unsigned index, so the single upper bound check below
    // turns it away too: -1 gives the empty name, as 31 does.
    const auto index = static_cast<std::size_t>(static_cast<int>(model));
    return index < std::size(names) ? names[index] : std::string_view{};
}

}  // namespace Game
