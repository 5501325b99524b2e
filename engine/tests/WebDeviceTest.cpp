/*
 * Checks what a Device reports: hardware facts, network state, identifiers, and requests to quit
 * or go to the back. Values that a test sets win over what the device finds itself, and the unique
 * identifier is kept in the engine's data files. A device added as an engine module also takes
 * part in the frames, which is how a delayed advertising answer arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/web/Device.hpp"

using namespace engine;

namespace {

class DeviceModule : public testkit::EngineTest {
protected:
    // The engine takes ownership, so the plain pointer is taken before the move. The returned
    // reference is good as long as the engine keeps the module.
    Device& addDevice(DeviceSettings settings = {}) {
        auto module = std::make_unique<Device>(std::move(settings));
        Device* raw = module.get();
        engine.addModule(std::move(module));
        return *raw;
    }
};

TEST_F(DeviceModule, HardwareFactsComeFromTheMachineUnlessSet) {
    Device& device = addDevice();
    EXPECT_EQ(Device::find(), &device);
    EXPECT_GT(device.systemMemorySize(), 0);
    EXPECT_GE(device.processorCount(), 1);
    device.setSystemMemorySize(1536);
    device.setProcessorCount(2);
    EXPECT_EQ(device.systemMemorySize(), 1536);
    EXPECT_EQ(device.processorCount(), 2);
    EXPECT_EQ(device.apiLevel(), 30);
    device.setApiLevel(25);
    EXPECT_EQ(device.apiLevel(), 25);
}

TEST_F(DeviceModule, ReachabilityIsWhatTheDeviceIsToldToReport) {
    Device& device = addDevice();
    EXPECT_EQ(device.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    for (NetworkReachability r :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        device.setInternetReachability(r);
        EXPECT_EQ(device.internetReachability(), r);
    }
}

TEST_F(DeviceModule, TheUniqueIdentifierIsMadeOnceAndKeptInTheDataFolder) {
    Device& device = addDevice();
    const std::string id = device.deviceUniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(engine.files().readText("device-id"), id);
    // Another run on the same data reads the same identifier.
    Device later;
    // This object has no identifier in memory yet, so the equal value must come from the file.
    EXPECT_EQ(later.deviceUniqueIdentifier(), id);
    // A damaged file gives a new valid identifier, logged.
    ASSERT_TRUE(engine.files().writeText("device-id", "not an id"));
    Device repaired;
    const std::string fresh = repaired.deviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, "not an id");
    // One warning in all: making the first identifier and reading it back log none.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    // A set identifier wins.
    DeviceSettings settings;
    settings.uniqueIdentifier = "fixed";
    EXPECT_EQ(Device(settings).deviceUniqueIdentifier(), "fixed");
}

TEST_F(DeviceModule, TheAdvertisingAnswerComesInALaterFrame) {
    DeviceSettings settings;
    // Counted in frames: nothing arrives within the request call or after the first frame, and the
    // second frame brings the answer.
    settings.advertisingAnswerFrames = 2;
    Device& device = addDevice(settings);
    std::vector<std::string> answers;
    auto record = [&](const std::string& id, bool tracking, const std::string& error) {
        answers.push_back(id + "|" + (tracking ? "on" : "off") + "|" + error);
    };
    EXPECT_TRUE(device.requestAdvertisingIdentifier(record));
    EXPECT_TRUE(answers.empty());
    frame();
    EXPECT_TRUE(answers.empty());
    frame();
    // Without an identifier the callback still runs, with an empty id, tracking off and an error
    // text.
    EXPECT_EQ(answers, (std::vector<std::string>{"|off|no advertising identifier"}));

    device.setAdvertisingIdentifier("38400000-8cf0-11bd-b23e-10b96e40000d");
    device.requestAdvertisingIdentifier(record);
    frames(2);
    EXPECT_EQ(answers.back(), "38400000-8cf0-11bd-b23e-10b96e40000d|on|");
}

TEST_F(DeviceModule, QuitGoesThroughTheEngineAndMovingToTheBackIsRecorded) {
    Device& device = addDevice();
    int quitting = 0;
    engine.appEvents.quitting.add([&] { ++quitting; });
    // Going to the back is counted and leaves the engine running; quit() runs the quitting
    // callbacks and marks the engine as asked to quit.
    device.moveTaskToBack();
    EXPECT_EQ(device.moveTaskToBackCount(), 1);
    EXPECT_FALSE(engine.quitRequested());
    device.quit();
    EXPECT_EQ(quitting, 1);
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
