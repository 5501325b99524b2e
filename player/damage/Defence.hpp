#pragma once
#include <tuple>
#include <vector>

#include "engine/io/JsonFields.hpp"
#include "player/damage/DamageType.hpp"

namespace Game {

// The damage multipliers of one entity: for each damage type the share of the
// damage that is taken away. Every stored multiplier lies in [MinLimit, MaxLimit].
//
// Adding two defences adds their limits too, so a sum may hold multipliers
// above 1; the damage path caps the share at 1.
class Defence {
public:
    struct DefencePrimitive {
        Game::DamageType DamageType = Game::DamageType::Instant;
        float DefenceMultiplier = 0.0f;

        DefencePrimitive() = default;
        DefencePrimitive(Game::DamageType type, float multiplier) : DamageType(type), DefenceMultiplier(multiplier) {}

        static constexpr auto fields() {
            return std::tuple{ENGINE_FIELD(DefencePrimitive, DamageType),
                              ENGINE_FIELD(DefencePrimitive, DefenceMultiplier)};
        }
    };

    std::vector<DefencePrimitive> defencePrimitives;
    float MinLimit = 0.0f;
    float MaxLimit = 1.0f;

    // Reserves room for `capacity` primitives; a negative capacity is refused with a warning.
    void Init(int capacity);
    // The multiplier of the last primitive of that type in list order; 0 when there is none.
    float GetValue(DamageType type) const;
    // Clamps the value into [MinLimit, MaxLimit] and sets it on the first
    // primitive of that type, or appends one. A value that is not a finite
    // number is refused with a warning.
    void SetValue(DamageType type, float defValue);
    // Takes other's limits, then SetValue for each of other's primitives
    // (primitives of other types stay).
    void Set(const Defence& other);
    // Adds other's limits to its own, then sets own value + other's for each
    // of other's primitives, clamped by the new limits.
    void Add(const Defence& other);
    // As Add with other's multipliers subtracted (the limits are still added).
    void Sub(const Defence& other);

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(Defence, defencePrimitives), ENGINE_FIELD(Defence, MinLimit),
                          ENGINE_FIELD(Defence, MaxLimit)};
    }

private:
    void combine(const Defence& other, float sign);
};

// A new defence: Set from a, then Add b.
Defence operator+(const Defence& a, const Defence& b);
// A new defence: Set from a, then Sub b.
Defence operator-(const Defence& a, const Defence& b);
// A new defence: Set from a, then every multiplier times the factor, clamped.
Defence operator*(const Defence& a, float factor);

}  // namespace Game
