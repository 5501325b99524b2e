#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/RunTrace.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/body/Player.hpp"

namespace {

class Trace : public engine::testkit::EngineTest {};

// Everything the file received.
std::string contents(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, f)) text += buffer;
    return text;
}

TEST_F(Trace, ALineNamesTheSceneAndTheHeroOrItsAbsence) {
    frame();
    const std::string none = app::traceLine(engine);
    EXPECT_NE(none.find("Test"), std::string::npos) << none;
    EXPECT_NE(none.find("no hero"), std::string::npos) << none;

    engine::GameObject& body = object("Hero");
    body.transform().setPosition({1.5f, 0.15f, -3.0f});
    body.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    auto& hero = body.addComponent<Game::Player>();
    hero.Health.Max = 250.0f;
    hero.Health.Current = 200.0f;
    const std::string line = app::traceLine(engine);
    EXPECT_NE(line.find("hero at (1.50, 0.15, -3.00) facing 90.0 health 200.0/250.0"), std::string::npos) << line;
}

TEST_F(Trace, OneLineIsWrittenForEverySimulatedSecond) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    app::RunTrace trace(out);
    for (int i = 0; i < 130; ++i) {  // 2.6 s of 0.02 s frames
        frame();
        trace.afterFrame(engine);
    }
    const std::string text = contents(out);
    std::fclose(out);
    int lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 2) << text;
    // Written in the frames that pass 1 s and 2 s (float clocks may pass a
    // second one frame after it is due).
    float first = 0.0f, second = 0.0f;
    ASSERT_EQ(std::sscanf(text.c_str(), "trace %f s", &first), 1) << text;
    ASSERT_EQ(std::sscanf(text.c_str() + text.find('\n') + 1, "trace %f s", &second), 1) << text;
    EXPECT_NEAR(first, 1.0f, 0.021f);
    EXPECT_NEAR(second, 2.0f, 0.021f);
}

}  // namespace
