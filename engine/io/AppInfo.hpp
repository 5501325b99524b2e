#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform the game believes it runs on. Stored by number in settings.
enum class Platform : std::int32_t {
    Android = 0,
    IPhone = 1,
    Editor = 2,
    Linux = 3,
};

// What the project says about the application; part of the project settings.
struct AppInfoSettings {
    std::string version = "1.0.0";
    std::string productName = "Superhero City";  // the display name
    std::string identifier = "com.superherocity.game";
    // A headless run reports what the settings say; the default is the game's
    // target, so device-only paths (touch controls, the platform bridge) run as
    // they would on a phone.
    Platform platform = Platform::Android;
    bool developmentBuild = false;

    // The JSON field table; defined beside the project settings' reader.
    static constexpr auto fields();
};

// The application as game code sees it: who it is, where it runs, and the two
// requests it can make of the platform. Headless, nothing is opened and nothing
// quits: the requests are recorded for the host (which ends its run loop on a
// quit request) and for tests.
class AppInfo {
public:
    explicit AppInfo(AppInfoSettings settings = {}) : settings_(std::move(settings)) {}

    const std::string& version() const { return settings_.version; }
    const std::string& productName() const { return settings_.productName; }
    const std::string& identifier() const { return settings_.identifier; }
    Platform platform() const { return settings_.platform; }
    bool isDevelopmentBuild() const { return settings_.developmentBuild; }
    // True only when the platform is Editor.
    bool isEditor() const { return settings_.platform == Platform::Editor; }

    // Asks the application to quit. Recorded; the host stops after the frame.
    void quit() { ++quitRequests_; }
    bool quitRequested() const { return quitRequests_ > 0; }
    int quitRequestCount() const { return quitRequests_; }

    // Asks the platform to open a link in its browser. Recorded in order; an
    // empty link is ignored with a warning.
    void openURL(std::string_view url);
    // Every link asked for, oldest first.
    const std::vector<std::string>& openedURLs() const { return openedUrls_; }

private:
    AppInfoSettings settings_;
    int quitRequests_ = 0;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
