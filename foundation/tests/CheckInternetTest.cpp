/*
 * Checks that CheckInternet switches three scene objects according to the device's reachability.
 * The fixture wires the component to children of one panel, and the tests set the network state
 * before calling it directly or by method name.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.hpp"
#include "foundation/net/CheckInternet.hpp"
#include "foundation/tests/OnlineTest.hpp"

using namespace engine;
using Game::CheckInternet;

namespace {

class CheckInternetTest : public Game::testing::OnlineTest {
protected:
    CheckInternetTest()
        : panel(object("Panel")),
          another(panel.createChild("Another")),
          propertys(panel.createChild("Propertys")),
          notice(panel.createChild("InternetConnectionPanel")),
          check(panel.addComponent<CheckInternet>()) {
        check.Another = &another;
        check.Propertys = &propertys;
        check.InternetConnectionPanel = &notice;
        // Starts hidden, so the offline test can see it being switched on.
        notice.setActive(false);
    }
    GameObject& panel;
    GameObject& another;
    GameObject& propertys;
    GameObject& notice;
    CheckInternet& check;
};

// The result is inverted against the method's name: true means no connection. Mobile data counts
// as connected.
TEST_F(CheckInternetTest, TheCheckReadsTrueWhenOffline) {
    setOnline(false);
    EXPECT_TRUE(CheckInternet::CheckInternetConnection());
    device->setInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_FALSE(CheckInternet::CheckInternetConnection());
}

TEST_F(CheckInternetTest, OnlineShowsThePropertiesAndOfflineTheNotice) {
    setOnline(false);
    check.ConnectInternet();
    EXPECT_TRUE(another.activeSelf());
    EXPECT_FALSE(propertys.activeSelf());
    EXPECT_TRUE(notice.activeSelf());

    setOnline(true);
    // Looks the method up by its text name, so renaming or unregistering it breaks this test even
    // if direct calls still compile.
    const MethodInfo* bound = CheckInternet::staticType().findMethod("ConnectInternet");
    ASSERT_NE(bound, nullptr);
    ASSERT_TRUE(bound->invoke(check, {}));  // as scene data calls it
    EXPECT_FALSE(another.activeSelf());
    EXPECT_TRUE(propertys.activeSelf());
    EXPECT_TRUE(notice.activeSelf()) << "online leaves the notice as it is";
}

// One missing object must not stop the other two from being switched.
TEST_F(CheckInternetTest, AnUnsetObjectIsSkippedWithAWarning) {
    setOnline(false);
    check.InternetConnectionPanel = nullptr;
    check.ConnectInternet();
    EXPECT_TRUE(another.activeSelf());
    EXPECT_FALSE(propertys.activeSelf());
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "InternetConnectionPanel is not set"));
}

}  // namespace
