#pragma once
#include <tuple>

#include "engine/io/JsonFields.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

// A spot of an interior's walk graph: somewhere to walk through, or somewhere
// to stop and watch.
struct InterestPoint {
    enum class InterestType { MovePoint = -1, WatchingPoint = 0 };

    InterestType TypeOfPoint = InterestType::MovePoint;
    engine::Vec3 GlobalPosition;

    InterestPoint() = default;
    explicit InterestPoint(engine::Vec3 position) : GlobalPosition(position) {}
    InterestPoint(engine::Vec3 position, InterestType type) : TypeOfPoint(type), GlobalPosition(position) {}

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(InterestPoint, TypeOfPoint), ENGINE_FIELD(InterestPoint, GlobalPosition)};
    }
};

}  // namespace Game
