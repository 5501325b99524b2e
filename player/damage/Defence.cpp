/*
 * Holds one multiplier per damage type, kept between a lower and an upper limit, and combines such
 * sets by adding, subtracting and scaling. SetValue does the clamping for Set, Add and Sub, so the
 * limits must be in place before values are written.
 */
#include "player/damage/Defence.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"

namespace Game {
namespace {

// The limits may cross after additions; the lower one then wins, as a
// max-of-min clamp gives.
float clampInto(float v, float lo, float hi) {
    // The order decides crossed limits: 1.5 with a lower limit of 2 and an upper of 1 becomes 1,
    // then 2.
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

}  // namespace

void Defence::Init(int capacity) {
    // Cast to an unsigned size, a negative number would ask for an enormous reservation.
    if (capacity < 0) {
        engine::log::warning("Defence: a negative capacity (" + std::to_string(capacity) + ") is ignored");
        return;
    }
    defencePrimitives.reserve(static_cast<std::size_t>(capacity));
}

// A type without an entry reads as 0, which lets combine treat it as a plain term.
float Defence::GetValue(DamageType type) const {
    float value = 0.0f;
    for (const DefencePrimitive& p : defencePrimitives)
        if (p.DamageType == type) value = p.DefenceMultiplier;
    return value;
}

// Overwrites the type's entry or appends one, so repeated calls do not add duplicates.
void Defence::SetValue(DamageType type, float defValue) {
    if (!std::isfinite(defValue)) {
        engine::log::warning("Defence: a multiplier that is not a finite number is ignored (damage type " +
                             std::to_string(static_cast<int>(type)) + ")");
        return;
    }
    const float value = clampInto(defValue, MinLimit, MaxLimit);
    for (DefencePrimitive& p : defencePrimitives) {
        if (p.DamageType == type) {
            p.DefenceMultiplier = value;
            return;
        }
    }
    defencePrimitives.emplace_back(type, value);
}

void Defence::Set(const Defence& other) {
    if (&other == this) return;
    // Limits first, because SetValue clamps against them.
    MinLimit = other.MinLimit;
    MaxLimit = other.MaxLimit;
    // Entries for types the other set lacks stay as they are.
    for (const DefencePrimitive& p : other.defencePrimitives) SetValue(p.DamageType, p.DefenceMultiplier);
}

void Defence::combine(const Defence& other, float sign) {
    // A copy, so that combining a defence with itself reads the values before the change.
    const Defence source = other;
    // Adding 0.6 and 0.7 with upper limits of 1 each gives 1.3, which fits the new limit of 2;
    // clamped against the old one it would be cut to 1.
    MinLimit += source.MinLimit;
    MaxLimit += source.MaxLimit;
    for (const DefencePrimitive& p : source.defencePrimitives)
        SetValue(p.DamageType, GetValue(p.DamageType) + sign * p.DefenceMultiplier);
}

void Defence::Add(const Defence& other) { combine(other, 1.0f); }

void Defence::Sub(const Defence& other) { combine(other, -1.0f); }

Defence operator+(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Add(b);
    return result;
}

Defence operator-(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Sub(b);
    return result;
}

// A factor that is not finite yields an unscaled copy.
Defence operator*(const Defence& a, float factor) {
    Defence result;
    result.Set(a);
    if (!std::isfinite(factor)) {
        engine::log::warning("Defence: a factor that is not a finite number is ignored");
        return result;
    }
    // The limits are not scaled: 0.6 times 3 under an upper limit of 1 gives 1, not 1.8.
    for (Defence::DefencePrimitive& p : result.defencePrimitives)
        p.DefenceMultiplier = clampInto(p.DefenceMultiplier * factor, result.MinLimit, result.MaxLimit);
    return result;
}

}  // namespace Game
