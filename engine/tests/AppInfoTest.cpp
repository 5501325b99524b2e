/*
 * Checks what the application description reports by default, how JSON settings change it, and how
 * link and quit requests are kept. The JSON passes through the project settings parser first, so
 * the tests cover that route too. Requests are read back from the same object, and log captures
 * count the messages made on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "engine/io/AppInfo.hpp"

using namespace engine;

TEST(AppInfo, DefaultsDescribeTheReleaseGameOnAndroid) {
    const AppInfo app;
    EXPECT_EQ(app.platform(), Platform::Android);
    EXPECT_FALSE(app.isEditor());
    EXPECT_FALSE(app.isDevelopmentBuild());
    EXPECT_FALSE(app.version().empty());
    EXPECT_FALSE(app.productName().empty());
    EXPECT_FALSE(app.identifier().empty());
    EXPECT_FALSE(app.quitRequested());
    EXPECT_TRUE(app.openedURLs().empty());
}

// The application's settings are the "app" member of the project settings.
AppInfoSettings appSettingsFrom(const std::string& appJson) {
    // The argument must be a whole JSON object, as it is pasted in as a value: {"platform": 2}
    // becomes {"app": {"platform": 2}}.
    return ProjectSettings::fromText(R"({"app": )" + appJson + "}").app;
}

TEST(AppInfo, SettingsFromJsonChooseThePlatformAndFlags) {
    struct Row {
        const char* json;
        Platform platform;
        bool editor;
        bool development;
    };
    const Row rows[] = {
        {R"({"platform": 0})", Platform::Android, false, false},
        {R"({"platform": 1, "developmentBuild": true})", Platform::IPhone, false, true},
        {R"({"platform": 2})", Platform::Editor, true, false},
        {R"({"platform": 3})", Platform::Linux, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        // Made anew for each row and before the settings are parsed, so a complaint from either
        // step counts against that row.
        LogCapture capture;
        const AppInfo app(appSettingsFrom(row.json));
        EXPECT_EQ(capture.count(LogLevel::Warning) + capture.count(LogLevel::Error), 0u);
        EXPECT_EQ(app.platform(), row.platform);
        // No row sets an editor flag in its JSON; it follows from the platform alone.
        EXPECT_EQ(app.isEditor(), row.editor);
        EXPECT_EQ(app.isDevelopmentBuild(), row.development);
    }

    const AppInfo app(appSettingsFrom(R"({"version": "2.3.1", "productName": "Hero", "identifier": "com.x.hero"})"));
    EXPECT_EQ(app.version(), "2.3.1");
    EXPECT_EQ(app.productName(), "Hero");
    EXPECT_EQ(app.identifier(), "com.x.hero");
}

TEST(AppInfo, QuitAndOpenUrlAreRecordedNotPerformed) {
    AppInfo app;
    LogCapture capture;
    app.openURL("https://play.google.com/store/apps/details?id=com.x");
    app.openURL("");
    app.openURL("mailto:support@example.com");
    app.quit();
    app.quit();
    // The empty link is left out of the list and leaves a warning instead; the other two keep
    // their order.
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.x",
                                                          "mailto:support@example.com"}));
    EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, "empty link"));
    EXPECT_TRUE(app.quitRequested());
    // Repeated requests are counted, not merged into one.
    EXPECT_EQ(app.quitRequestCount(), 2);
}
