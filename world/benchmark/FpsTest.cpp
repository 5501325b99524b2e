/*
 * Counts frames until the countdown set by Init runs out, then scores the count against MaxFps.
 * The running mean of instantaneous rates is kept beside it and does not enter the score.
 */
#include "world/benchmark/FpsTest.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::FpsTest, "Game.FpsTest", engine::Behaviour) {}

void FpsTest::Init() {
    IsEnd = false;
    frameCount = 0;
    sumFps = 0.0f;
    meanFps = 0.0f;
    countdown = DetectingTime;
    running = true;
}

void FpsTest::EndTesting() {
    running = false;
    const float rate = DetectingTime > 0.0f ? static_cast<float>(frameCount) / DetectingTime : 0.0f;
    // 290 frames in 10 s are 29 a second, which scores 50 at a MaxFps of 58.
    Result = rate * 100.0f / MaxFps;
    CallEndTestingEvent(Result, this);
}

void FpsTest::onUpdate() {
    if (!running) return;
    const float frameTime = engine::Engine::current().time().delta();
    countdown -= frameTime;
    // The frame that ends the countdown is not counted.
    if (countdown <= 0.0f) {
        EndTesting();
        return;
    }
    ++frameCount;
    if (frameTime > 0.0f) sumFps += 1.0f / frameTime;
    meanFps = sumFps / static_cast<float>(frameCount);
}

}  // namespace Game
