#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/host/EngineModule.hpp"

namespace engine {

// What the device says about its network: nothing is sent to find out.
enum class NetworkReachability : std::uint8_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The languages the game tells apart; any other reads Unknown.
enum class SystemLanguage : std::uint8_t { Unknown = 0, English = 1, Russian = 2 };

// The device's facts as a headless run reports them. Every one can be set, so
// tests and the driver can play a phone with little memory, no network or an
// old operating system. Numbers below 0 are read from the machine.
struct DeviceSettings {
    int systemMemoryMB = -1;  // -1: the machine's physical memory
    int processorCount = -1;  // -1: the machine's hardware threads
    // Empty: a random identifier made on first use and kept in the persistent
    // data folder, so it stays the same across runs.
    std::string uniqueIdentifier;
    // What the platform answers to an advertising-identifier request; empty
    // when it has none (a headless run has none by default).
    std::string advertisingIdentifier;
    bool advertisingTrackingEnabled = false;
    // Frames until that answer arrives (at least 1: never inside the request).
    int advertisingAnswerFrames = 1;
    int apiLevel = 30;  // the platform's OS API level (30: Android 11)
    SystemLanguage language = SystemLanguage::English;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

// The device and the platform bridge: facts about the hardware, identifiers,
// network reachability, and the requests the game makes of the platform
// (move the task to the back, quit). Headless, requests are recorded; quit
// goes to the engine's quit, which reaches the app info and ends the run.
// Main thread only.
class Device final : public EngineModule {
public:
    explicit Device(DeviceSettings settings = {});

    // The device module of the current engine, or nullptr when it has none.
    static Device* find();

    int systemMemorySize() const;  // megabytes
    int processorCount() const;
    void setSystemMemorySize(int megabytes) { settings_.systemMemoryMB = megabytes; }
    void setProcessorCount(int count) { settings_.processorCount = count; }

    // Stable for the device: the setting, else the stored one, else a new one
    // (32 lowercase hexadecimal digits) that is stored. Empty only when no
    // engine is running.
    const std::string& deviceUniqueIdentifier();
    void setDeviceUniqueIdentifier(std::string id) { uniqueId_ = std::move(id); }

    // Asks for the advertising identifier; the answer (identifier, whether
    // tracking is allowed, error text) comes on the main thread at the start of
    // a later frame. Returns true: the platform supports the request.
    using AdvertisingCallback =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
    bool requestAdvertisingIdentifier(AdvertisingCallback callback);
    void setAdvertisingIdentifier(std::string id, bool trackingEnabled = true);

    int apiLevel() const { return settings_.apiLevel; }
    void setApiLevel(int level) { settings_.apiLevel = level; }

    SystemLanguage systemLanguage() const { return settings_.language; }
    void setSystemLanguage(SystemLanguage language) { settings_.language = language; }

    NetworkReachability internetReachability() const { return settings_.reachability; }
    void setInternetReachability(NetworkReachability reachability) { settings_.reachability = reachability; }

    // Sends the application to the background, staying alive. Recorded.
    void moveTaskToBack() { ++movedToBack_; }
    int moveTaskToBackCount() const { return movedToBack_; }
    // Quits the application through the engine (quit callbacks, then the run ends).
    void quit();

    // Delivers the advertising answers that are due.
    void onInput(Engine& engine) override;

private:
    struct AdvertisingRequest {
        AdvertisingCallback callback;
        int framesLeft = 1;
    };

    DeviceSettings settings_;
    std::string uniqueId_;
    int movedToBack_ = 0;
    std::vector<AdvertisingRequest> advertising_;
};

}  // namespace engine
