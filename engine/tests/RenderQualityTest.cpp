/*
 * Checks the render system's quality presets, the shader library's global level of detail limit
 * and the fog visibility formula. Each test reaches these objects through render(), which works
 * because the fixture adds a RenderSystem to the engine. No frame is run: the values are set and
 * read back directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/QualitySettings.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

class RenderQuality : public testkit::EngineTest {
protected:
    RenderQuality() { engine.addModule(std::make_unique<RenderSystem>(engine)); }
};

}  // namespace

TEST_F(RenderQuality, PresetsComeFromTheProjectSettingsAndStartAtTheHighest) {
    QualitySettings& q = render().quality();
    EXPECT_EQ(q.names(), engine.settings().qualityLevels);
    // Levels are zero-based indices into the names, so the last of ten presets is 9.
    EXPECT_EQ(q.level(), 9);
    EXPECT_EQ(q.levelName(), "Mobile Ultra");
}

TEST_F(RenderQuality, SettingALevelRaisesTheChangeAndRefusesUnknownLevels) {
    QualitySettings& q = render().quality();
    std::vector<int> seen;
    // The listener collects each announced level, so repeated and refused calls can be told apart
    // from real changes.
    q.changed.add([&](int level) { seen.push_back(level); });
    EXPECT_TRUE(q.setLevel(6, false));
    EXPECT_EQ(q.level(), 6);
    EXPECT_FALSE(q.lastChangeExpensive());
    // The level is already 6, so nothing is announced, yet the call succeeds and the expensive
    // flag is updated. Leaving out the second argument counts as expensive.
    EXPECT_TRUE(q.setLevel(6));
    EXPECT_TRUE(q.lastChangeExpensive());
    // 10 is one past the last index and -1 lies before the first. Both leave the level at 6.
    EXPECT_FALSE(q.setLevel(10));
    EXPECT_FALSE(q.setLevel(-1));
    EXPECT_EQ(q.level(), 6);
    EXPECT_EQ(seen, (std::vector<int>{6})) << "only real changes are announced";
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "there is no quality level 10"));

    // An empty list of presets still gives a usable name.
    QualitySettings none({});
    EXPECT_EQ(none.levelName(), "Default");
}

TEST_F(RenderQuality, TheGlobalShaderLevelOfDetailIsKeptByTheShaderLibrary) {
    // The starting limit is the largest int, so no level of detail is cut off until one is set.
    EXPECT_EQ(render().shaders().globalMaximumLOD(), INT_MAX);
    for (int lod : {600, 700, 800, 900}) {
        render().shaders().setGlobalMaximumLOD(lod);
        EXPECT_EQ(render().shaders().globalMaximumLOD(), lod);
    }
}

TEST_F(RenderQuality, LinearFogFadesFromItsStartToItsEnd) {
    RenderSettings& s = render().renderSettings();
    EXPECT_FALSE(s.fog);
    EXPECT_EQ(s.fogVisibility(1000.0f), 1.0f) << "no fog, no fading";
    // The underwater look: fog from a quarter of the distance to the distance.
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogColor = Color(0.0f, 0.3f, 0.4f, 1.0f);
    s.fogEndDistance = 40.0f;
    s.fogStartDistance = 40.0f * 0.25f;
    struct Case {
        float distance, visibility;
    };
    // Visibility is (end - distance) / (end - start), held between 0 and 1. With start 10 and end
    // 40, a distance of 25 gives 15 / 30 = 0.5. A distance of 0 would give 1.33 and is held at 1;
    // 90 would be negative and is held at 0.
    for (const Case c : {Case{0.0f, 1.0f}, Case{10.0f, 1.0f}, Case{25.0f, 0.5f}, Case{40.0f, 0.0f}, Case{90.0f, 0.0f}})
        EXPECT_NEAR(s.fogVisibility(c.distance), c.visibility, 1e-6f) << c.distance;
    s.fogMode = FogMode::Exponential;
    s.fogDensity = 0.1f;
    // Exponential fog uses exp(-density * distance), here exp(-0.1 * 10). The linear start and end
    // distances play no part.
    EXPECT_NEAR(s.fogVisibility(10.0f), std::exp(-1.0f), 1e-6f);
}
