/*
 * Checks Defence, a list of multipliers per damage type that is kept between a lower and an upper
 * limit. The tests build one with the fixture's `of`, change it through the setters, sums or
 * operators, and read the outcome back with GetValue. Much of what they pin down is order: which
 * of two duplicates is read or written, and that limits are taken over or summed before the
 * multipliers are clamped to them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/testing/EngineFixture.hpp"
#include "player/damage/Defence.hpp"

using Game::DamageType;
using Game::Defence;

namespace {

class Defences : public engine::testkit::EngineTest {
protected:
    // Fills the fields directly instead of going through SetValue, so a test can set up duplicates
    // or a multiplier above the limit, such as 1.4 under a maximum of 1.2.
    static Defence of(std::initializer_list<Defence::DefencePrimitive> primitives, float min = 0.0f, float max = 1.0f) {
        Defence d;
        d.defencePrimitives = primitives;
        d.MinLimit = min;
        d.MaxLimit = max;
        return d;
    }
};

TEST_F(Defences, TheLaterDuplicateIsReadAndTheEarlierIsWritten) {
    Defence d = of({{DamageType::Bullet, 0.2f}, {DamageType::Energy, 0.7f}, {DamageType::Bullet, 0.6f}});
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.6f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Water), 0.0f) << "a type without a primitive";
    // Writing goes to the first Bullet at index 0, reading takes the one at index 2, so the new
    // 0.9 stays hidden behind 0.6.
    d.SetValue(DamageType::Bullet, 0.9f);
    EXPECT_FLOAT_EQ(d.defencePrimitives[0].DefenceMultiplier, 0.9f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.6f) << "the later one still answers";
    // No primitive has this type yet, so one is appended and the list grows from 3 to 4.
    d.SetValue(DamageType::Water, 0.3f);
    ASSERT_EQ(d.defencePrimitives.size(), 4u);
    EXPECT_EQ(d.defencePrimitives.back().DamageType, DamageType::Water);
    EXPECT_FLOAT_EQ(Defence().GetValue(DamageType::Bullet), 0.0f) << "an empty list";
}

TEST_F(Defences, StoredMultipliersStayInsideTheLimits) {
    struct Row {
        float value, min, max, stored;
    };
    // The value 1.5 appears twice: under a maximum of 1 it is cut to 1, under a maximum of 2 it is
    // kept. The last row raises 0.1 to a lower limit of 0.2.
    const Row rows[] = {{1.5f, 0.0f, 1.0f, 1.0f},
                        {-0.5f, 0.0f, 1.0f, 0.0f},
                        {0.4f, 0.0f, 1.0f, 0.4f},
                        {1.5f, 0.0f, 2.0f, 1.5f},
                        {0.1f, 0.2f, 1.0f, 0.2f}};
    for (const Row& r : rows) {
        Defence d = of({}, r.min, r.max);
        d.SetValue(DamageType::Explosion, r.value);
        EXPECT_FLOAT_EQ(d.GetValue(DamageType::Explosion), r.stored)
            << r.value << " in [" << r.min << ", " << r.max << "]";
    }
}

TEST_F(Defences, AMultiplierThatIsNotANumberIsRefused) {
    Defence d = of({{DamageType::Bullet, 0.5f}});
    d.SetValue(DamageType::Bullet, std::numeric_limits<float>::quiet_NaN());
    // Energy is not in the list, and a refused value must not add it either, so the size stays 1.
    // Each of the two refusals logs one warning.
    d.SetValue(DamageType::Energy, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.5f);
    EXPECT_EQ(d.defencePrimitives.size(), 1u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2u);
    const Defence scaled = d * std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(scaled.GetValue(DamageType::Bullet), 0.5f) << "a bad factor leaves the copy as it was";
}

TEST_F(Defences, SetCopiesTheLimitsAndTheOtherTypesStay) {
    Defence d = of({{DamageType::Energy, 0.3f}, {DamageType::Bullet, 0.1f}});
    const Defence other = of({{DamageType::Bullet, 1.4f}}, 0.0f, 1.2f);
    // The new limits have to be in place before the values are written: 1.4 is then cut to 1.2,
    // while the old maximum would have given 1.0.
    d.Set(other);
    EXPECT_FLOAT_EQ(d.MaxLimit, 1.2f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 1.2f) << "clamped by the new limits";
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 0.3f);
}

TEST_F(Defences, AddingAndSubtractingSumTheLimits) {
    Defence d = of({{DamageType::Bullet, 0.8f}});
    d.Add(Defence());
    EXPECT_FLOAT_EQ(d.MinLimit, 0.0f);
    EXPECT_FLOAT_EQ(d.MaxLimit, 2.0f) << "a default defence adds its limit of 1";

    Defence burst = of({{DamageType::Bullet, 0.8f}, {DamageType::Energy, 0.5f}});
    // The maximum rises to 2 + 1 = 3 first, so 0.8 + 0.8 = 1.6 fits without being cut.
    d.Add(burst);
    EXPECT_FLOAT_EQ(d.MaxLimit, 3.0f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 1.6f) << "the sum may pass 1";
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 0.5f) << "a new type starts from 0";

    // 1.6 - 2.0 = -0.4, which the lower limit raises to 0.
    d.Sub(of({{DamageType::Bullet, 2.0f}}));
    EXPECT_FLOAT_EQ(d.MaxLimit, 4.0f) << "subtracting still adds the limits";
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.0f) << "clamped at the lower limit";

    Defence self = of({{DamageType::Bullet, 0.25f}});
    self.Add(self);
    EXPECT_FLOAT_EQ(self.GetValue(DamageType::Bullet), 0.5f) << "a defence added to itself reads its old values";
}

TEST_F(Defences, TheOperatorsMakeNewDefences) {
    const Defence a = of({{DamageType::Bullet, 0.6f}});
    const Defence b = of({{DamageType::Bullet, 0.7f}, {DamageType::Explosion, 0.2f}});
    const Defence sum = a + b;
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Bullet), 1.3f);
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Explosion), 0.2f);
    EXPECT_FLOAT_EQ(sum.MaxLimit, 2.0f);
    const Defence difference = b - a;
    EXPECT_NEAR(difference.GetValue(DamageType::Bullet), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(difference.GetValue(DamageType::Explosion), 0.2f);
    // 0.6 * 2 = 1.2 is cut to 1.0, because scaling keeps the limits, whereas a sum widens them.
    const Defence doubled = a * 2.0f;
    EXPECT_FLOAT_EQ(doubled.GetValue(DamageType::Bullet), 1.0f) << "clamped by the first's limits";
    EXPECT_FLOAT_EQ(a.GetValue(DamageType::Bullet), 0.6f) << "the operands are untouched";
}

}  // namespace
