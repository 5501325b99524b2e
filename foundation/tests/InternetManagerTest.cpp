/*
 * Tests InternetManager's online check and its wait for a network. The reachability is set on the
 * device module and the check sends no request; a wait runs as a routine on a component, looks at
 * that state as frames pass, and calls its callback once when the device is online.
 */
#include <gtest/gtest.h>

#include "engine/routine/RoutineScheduler.hpp"
#include "foundation/net/InternetManager.hpp"
#include "foundation/tests/OnlineTest.hpp"

using namespace engine;
using KX_Library::Common::InternetManager;

namespace {

class Waiter : public Behaviour {
    ENGINE_TYPE(Waiter)
};
ENGINE_REGISTER_TYPE(Waiter, "Tests.InternetWaiter", engine::Behaviour) {}

class InternetManagerTest : public Game::testing::OnlineTest {
protected:
    Waiter& waiter() { return object("Waiter").addComponent<Waiter>(); }
};

TEST_F(InternetManagerTest, CarrierAndLocalNetworkCountAsOnline) {
    const std::pair<NetworkReachability, bool> table[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (const auto& [reachability, online] : table) {
        device->setInternetReachability(reachability);
        EXPECT_EQ(InternetManager::IsInternetAvailable(), online) << static_cast<int>(reachability);
    }
    EXPECT_TRUE(fake->requests().empty()) << "the check sends nothing";
}

TEST_F(InternetManagerTest, WithoutADeviceModuleTheDeviceIsOffline) {
    EngineOptions options;
    options.defaultModules = false;
    // Constructing it makes this engine the current one, so the check finds no device module and
    // must answer false.
    Engine bare(std::move(options));
    EXPECT_FALSE(InternetManager::IsInternetAvailable());
}

TEST_F(InternetManagerTest, TheWaitEndsInTheFirstFrameAfterTheNetworkAppears) {
    setOnline(false);
    int calls = 0;
    InternetManager::WaitInternet(waiter(), [&] { ++calls; });
    frames(5);
    EXPECT_EQ(calls, 0);
    setOnline(true);
    frame();
    EXPECT_EQ(calls, 1);
    // A second loss and return must not call again: the wait ended with its first report.
    setOnline(false);
    setOnline(true);
    frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(InternetManagerTest, AlreadyOnlineTheCallbackRunsInTheNextFrame) {
    setOnline(true);
    int calls = 0;
    Waiter& w = waiter();
    w.startRoutine(InternetManager::IEWaitInternet([&] { ++calls; }));
    // Even when the device is already online, the callback does not run inside the starting call.
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(InternetManagerTest, EveryWaitSharesOneWaitObject) {
    EXPECT_EQ(&InternetManager::ieWaitInternet(), &InternetManager::ieWaitInternet());
    setOnline(false);
    int calls = 0;
    Waiter& w = waiter();
    InternetManager::WaitInternet(w, [&] { ++calls; });
    // Both waits use the same object while pending, and each must still get its own callback.
    InternetManager::WaitInternet(w, [&] { ++calls; });
    frame();
    setOnline(true);
    frame();
    EXPECT_EQ(calls, 2);
}

}  // namespace
