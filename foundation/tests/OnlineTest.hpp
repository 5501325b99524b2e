#pragma once
// A fresh engine with a scripted network and a device whose reachability the
// test sets, for the tests of the download, time-service and clock helpers.
#include <memory>

#include "engine/testing/EngineFixture.hpp"
#include "engine/web/Device.hpp"
#include "engine/web/FakeWebTransport.hpp"
#include "engine/web/Web.hpp"

namespace Game::testing {

class OnlineTest : public engine::testkit::EngineTest {
protected:
    OnlineTest() {
        auto transport = std::make_unique<engine::FakeWebTransport>();
        fake = transport.get();
        auto module = std::make_unique<engine::Web>(std::move(transport));
        web = module.get();
        engine.addModule(std::move(module));
        auto deviceModule = std::make_unique<engine::Device>();
        device = deviceModule.get();
        engine.addModule(std::move(deviceModule));
    }

    void setOnline(bool online) {
        device->setInternetReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                               : engine::NetworkReachability::NotReachable);
    }

    engine::FakeWebTransport* fake = nullptr;
    engine::Web* web = nullptr;
    engine::Device* device = nullptr;
};

}  // namespace Game::testing
