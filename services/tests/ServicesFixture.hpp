#pragma once
// A fresh engine per test for the services library, in a development build
// (the debug overlay's lines are written) unless a test asks for a release
// one, with helpers to put the services' objects in the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Text.hpp"
#include "services/RemoteConfig.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/ads/AdsPrefabController.hpp"
#include "services/analytics/MemoryAnalytics.hpp"
#include "services/config/NetConfigsSO.hpp"
#include "services/debug/DebugManager.hpp"

namespace services_test {

// A remote-configuration service whose dependency check never answers, so a
// RemoteConfig that only carries the analytics services stays put.
class SilentRemoteService final : public Game::RemoteConfigService {
public:
    std::shared_ptr<Game::ServiceTask<Game::DependencyStatus>> CheckAndFixDependencies() override {
        return std::make_shared<Game::ServiceTask<Game::DependencyStatus>>();
    }
    void SetDefaults(const std::map<std::string, std::string>&) override {}
    std::shared_ptr<Game::ServiceTask<Game::NoResult>> Fetch(double) override {
        return std::make_shared<Game::ServiceTask<Game::NoResult>>();
    }
    void Activate() override {}
    Game::ConfigInfo Info() const override { return {}; }
    std::string GetValue(std::string_view) const override { return {}; }
};

inline engine::EngineOptions servicesOptions(const engine::FixedWallClock& clock, bool developmentBuild,
                                             std::filesystem::path prefsFile = {},
                                             const std::vector<std::string>& scenes = {}) {
    engine::EngineOptions options = engine::testkit::testOptions(clock, scenes);
    options.settings.app.developmentBuild = developmentBuild;
    options.prefsFile = std::move(prefsFile);
    return options;
}

class ServicesTest : public ::testing::Test {
protected:
    explicit ServicesTest(bool developmentBuild = true, const std::vector<std::string>& scenes = {})
        : engine(servicesOptions(wallClock, developmentBuild, {}, scenes)) {
        scene = &engine.world().createScene("Test", -1, {});
        engine.world().setActiveScene(scene);
    }
    ~ServicesTest() override {
        // The facade's start switches the whole log by the settings asset, and
        // the ignore switch is process-wide: neither may leak into the next test.
        engine::log::setEnabled(true);
        Game::AdsManager::IgnoreAds = false;
        Game::AdsPrefabController::created = false;
    }

    void frames(int n, float dt = 0.02f) { engine.runFrames(n, dt); }
    void frame(float dt = 0.02f) { engine.step(dt); }
    engine::GameObject& object(std::string name) { return scene->createObject(std::move(name)); }
    engine::World& world() { return engine.world(); }

    // A RemoteConfig that only carries the analytics services, ready to send.
    Game::MemoryAnalytics& readyAnalytics() {
        Game::RemoteConfig& config = object("Remote").addComponent<Game::RemoteConfig>();
        config.remoteService = std::make_shared<SilentRemoteService>();
        auto memory = std::make_shared<Game::MemoryAnalytics>();
        config.analyticsService = memory;
        config.attributionService = memory;
        config.isServicesInitialized = true;
        analytics = memory.get();
        return *memory;
    }

    // The debug overlay with its remote status line and interstitial panel.
    Game::DebugManager& overlay() {
        engine::GameObject& root = object("Debug");
        Game::DebugManager& debug = root.addComponent<Game::DebugManager>();
        debug.remoteStatusText = &root.addComponent<engine::Text>();
        engine::GameObject& panel = object("Interstitial panel");
        Game::DebugFullScreenAdsManager& interstitial = panel.addComponent<Game::DebugFullScreenAdsManager>();
        interstitial.debugText = &panel.addComponent<engine::Text>();
        debug.interstitial = &interstitial;
        return debug;
    }
    std::string interstitialLine() {
        Game::DebugManager* debug = Game::DebugManager::Ins();
        return debug && debug->interstitial ? debug->interstitial->debugText->text : std::string();
    }
    std::string remoteStatusLine() {
        Game::DebugManager* debug = Game::DebugManager::Ins();
        return debug && debug->remoteStatusText ? debug->remoteStatusText->text : std::string();
    }

    engine::LogCapture log;
    engine::FixedWallClock wallClock;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    Game::MemoryAnalytics* analytics = nullptr;
};

}  // namespace services_test
