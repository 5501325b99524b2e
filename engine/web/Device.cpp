/*
 * Answers what the game asks about its device, from the settings first and from the machine or a
 * stored file where a setting is left open. The identifier is kept in uniqueId_ once found, so the
 * file is touched only while that is empty. Advertising requests wait in a queue that onInput
 * counts down, one step a call, and answers from the settings of that moment.
 */
#include "engine/web/Device.hpp"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <random>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"

namespace engine {
namespace {

constexpr const char* kUniqueIdFile = "device-id";

// Accepts only the form newHexId writes: upper case or a trailing newline makes a stored
// identifier invalid, and it is then replaced.
bool isHexId(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string newHexId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string id;
    for (int i = 0; i < 8; ++i) {
        const unsigned value = random();
        // Takes the low 16 bits of each draw, lowest digit first: 0x12ab adds "ba21". Eight draws
        // give the 32 digits.
        for (int nibble = 0; nibble < 4; ++nibble) id += kHex[(value >> (nibble * 4)) & 0xF];
    }
    return id;
}

}  // namespace

// uniqueId_ reads settings_, not the moved-from parameter, so settings_ must stay declared first.
Device::Device(DeviceSettings settings) : settings_(std::move(settings)), uniqueId_(settings_.uniqueIdentifier) {}

Device* Device::find() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->module<Device>() : nullptr;
}

int Device::systemMemorySize() const {
    if (settings_.systemMemoryMB >= 0) return settings_.systemMemoryMB;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so a 32-bit long cannot overflow: 1048576 pages of 4096 bytes
    // give 4096.
    const long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return static_cast<int>(std::min<long long>(mb, 0x7fffffff));
}

int Device::processorCount() const {
    if (settings_.processorCount >= 0) return settings_.processorCount;
    // hardware_concurrency may return 0 when the count is unknown.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

const std::string& Device::deviceUniqueIdentifier() {
    if (!uniqueId_.empty()) return uniqueId_;
    Engine* engine = Engine::currentOrNull();
    // Nothing is cached here, so a later call with an engine still finds or makes the identifier.
    if (!engine) return uniqueId_;
    Files& files = engine->files();
    if (std::optional<std::string> stored = files.readText(kUniqueIdFile)) {
        if (isHexId(*stored)) {
            uniqueId_ = *stored;
            return uniqueId_;
        }
        log::warning("Device: the stored device identifier is not valid; a new one is made");
    }
    uniqueId_ = newHexId();
    if (!files.writeText(kUniqueIdFile, uniqueId_))
        log::warning("Device: the device identifier could not be stored; it lasts for this run only");
    return uniqueId_;
}

bool Device::requestAdvertisingIdentifier(AdvertisingCallback callback) {
    advertising_.push_back({std::move(callback), std::max(1, settings_.advertisingAnswerFrames)});
    return true;
}

void Device::setAdvertisingIdentifier(std::string id, bool trackingEnabled) {
    settings_.advertisingIdentifier = std::move(id);
    settings_.advertisingTrackingEnabled = trackingEnabled;
}

void Device::quit() {
    if (Engine* engine = Engine::currentOrNull()) {
        engine->quit();
    } else {
        log::warning("Device: quit asked for with no engine running");
    }
}

void Device::onInput(Engine&) {
    if (advertising_.empty()) return;
    std::vector<AdvertisingCallback> due;
    std::vector<AdvertisingRequest> later;
    for (AdvertisingRequest& r : advertising_) {
        // A count of 3 is answered by the third onInput after the request.
        if (--r.framesLeft <= 0) {
            due.push_back(std::move(r.callback));
        } else {
            later.push_back(std::move(r));
        }
    }
    // The queue is settled before any callback runs, so a callback may ask again; that request
    // waits for a later onInput.
    advertising_ = std::move(later);
    const std::string& id = settings_.advertisingIdentifier;
    const std::string error = id.empty() ? "no advertising identifier" : "";
    for (AdvertisingCallback& callback : due) {
        if (!callback) continue;
        try {
            callback(id, !id.empty() && settings_.advertisingTrackingEnabled, error);
        } catch (const std::exception& e) {
            log::exception(e);
        }
    }
}

}  // namespace engine
