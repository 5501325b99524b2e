// The cross-promotion strip: its set-up, its cycle on real time and its tap.
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/AppInfo.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "services/promo/CrossPromoConfig.hpp"
#include "services/promo/CrossPromotionPanel.hpp"
#include "services/tests/ServicesFixture.hpp"

using namespace engine;
using Game::CrossPromotionPanel;
using State = CrossPromotionPanel::CrossPromotionPanelState;

namespace {

class PromoStrip : public services_test::ServicesTest {
protected:
    // Holds what a strip needs in order to show. The text and the frequency are not set, so tests
    // that don't change them run on the config's own defaults.
    std::shared_ptr<Game::CrossPromoConfig> completeConfig() {
        auto config = std::make_shared<Game::CrossPromoConfig>();
        config->ShowPromo = true;
        config->GameIconSprite = Sprite::create(std::make_shared<Texture2D>(4, 4));
        config->PromoLink = "https://play.google.com/store/apps/details?id=com.vantrel.next";
        return config;
    }
    // A strip 100 units high, with an icon and a line.
    CrossPromotionPanel& strip(std::shared_ptr<Game::CrossPromoConfig> config) {
        GameObject& root = scene->createObject("Promo", true);
        // The cast relies on createObject having made a RectTransform, which the true argument
        // asks for. The width of 300 is replaced during set-up, while the height of 100 decides
        // the hidden and shown positions.
        static_cast<RectTransform&>(root.transform()).setSizeDelta({300.0f, 100.0f});
        CrossPromotionPanel& panel = root.addComponent<CrossPromotionPanel>();
        panel.imageComponent = &root.createChild("Icon", true).addComponent<Image>();
        panel.textComponent = &root.createChild("Line", true).addComponent<Text>();
        panel.config = std::move(config);
        return panel;
    }
    // The panel fills rectTransform itself during set-up, so this may only be called after the
    // strip has had its first frame.
    static float y(const CrossPromotionPanel& panel) { return panel.rectTransform->anchoredPosition().y; }
    // Quarter-second frames add up exactly in 32-bit floats.
    void seconds(float s) { frames(static_cast<int>(s * 4.0f), 0.25f); }
};

TEST_F(PromoStrip, WithTheDefaultsItComesEveryFiveMinutesForOneSecondDownSevenShownAndOneUp) {
    CrossPromotionPanel& panel = strip(completeConfig());
    // A frame of no length lets the panel set itself up without using any of the five minutes, so
    // the times below are exact.
    frame(0.0f);
    RectTransform& rect = *panel.rectTransform;
    EXPECT_EQ(rect.anchorMin(), Vec2(0.0f, 1.0f));
    EXPECT_EQ(rect.anchorMax(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(rect.sizeDelta(), Vec2(0.0f, 100.0f));
    // Half the height on either side of the top edge: 100 / 2 = 50 above it is out of view, and 50
    // below it is fully shown.
    EXPECT_EQ(panel.hideYPos, 50.0f);
    EXPECT_EQ(panel.showYPos, -50.0f);
    EXPECT_EQ(panel.textComponent->text, "Try our new game");
    EXPECT_EQ(panel.imageComponent->sprite, panel.config->GameIconSprite);
    EXPECT_EQ(panel.currentState, State::IsHidden);

    seconds(299.75f);
    EXPECT_EQ(panel.currentState, State::IsHidden);
    EXPECT_EQ(y(panel), 50.0f);
    seconds(0.25f);
    EXPECT_EQ(panel.currentState, State::IsGoingToShow);
    // The game's pause does not hold the strip.
    engine.time().setScale(0.0f);
    // Half of the one-second slide from 50 to -50 ends at 0.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(y(panel), 0.0f);
    seconds(0.5f);
    EXPECT_EQ(panel.currentState, State::IsShown);
    EXPECT_EQ(y(panel), -50.0f);
    seconds(6.75f);
    EXPECT_EQ(panel.currentState, State::IsShown);
    seconds(0.25f);
    EXPECT_EQ(panel.currentState, State::IsGoingToHide);
    // A quarter of the way back up: -50 + 0.25 * 100 = -25.
    seconds(0.25f);
    EXPECT_FLOAT_EQ(y(panel), -25.0f);
    seconds(0.75f);
    EXPECT_EQ(panel.currentState, State::IsHidden);
    EXPECT_EQ(y(panel), 50.0f);
    // The wait is counted anew from the moment the strip is hidden, so 299.75 s is again one frame
    // short of 300.
    seconds(299.75f);
    EXPECT_EQ(panel.currentState, State::IsHidden);
    seconds(0.25f);
    EXPECT_EQ(panel.currentState, State::IsGoingToShow);
}

TEST_F(PromoStrip, TappingItWhileItSlidesInOpensTheLinkAndSlidesItOutAtOnce) {
    auto config = completeConfig();
    // Half a minute gives a wait of 30 s, so the 30.5 s below end within the one-second slide.
    config->FrequencyOfPromoInMinutes = 0.5f;
    CrossPromotionPanel& panel = strip(config);
    seconds(30.5f);
    ASSERT_EQ(panel.currentState, State::IsGoingToShow);
    panel.GoToLink();
    EXPECT_EQ(engine.app().openedURLs(), std::vector<std::string>{config->PromoLink});
    EXPECT_EQ(panel.currentState, State::IsGoingToHide);
    // The slide out gets its full second although the strip had come in only part of the way.
    EXPECT_EQ(panel.timer, 1.0f);
    // A second tap while it goes up opens the link again and does not restart the slide.
    seconds(0.5f);
    panel.GoToLink();
    // 1.0 - 0.5 leaves 0.5; a restarted slide would read 1.0 again.
    EXPECT_EQ(panel.timer, 0.5f);
    seconds(0.5f);
    EXPECT_EQ(panel.currentState, State::IsHidden);
    // Once hidden, the timer holds the next wait: 0.5 minutes * 60 = 30 s.
    EXPECT_EQ(panel.timer, 30.0f);
}

TEST_F(PromoStrip, AMissingOrIncompleteConfigKeepsTheStripHiddenAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(Game::CrossPromoConfig&)> change;
        bool withConfig;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"no config", nullptr, false, {"No config file"}},
        {"switched off", [](Game::CrossPromoConfig& c) { c.ShowPromo = false; }, true, {}},
        {"nothing to show",
         [](Game::CrossPromoConfig& c) {
             c.GameIconSprite.reset();
             c.PromotionText.clear();
             c.PromoLink.clear();
         },
         true,
         {"GameIconSprite is missing", "PromotionText is missing", "PromoLink is missing"}},
        {"no link", [](Game::CrossPromoConfig& c) { c.PromoLink.clear(); }, true, {"PromoLink is missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto config = completeConfig();
        // The first case has no change function, and calling an empty std::function throws.
        if (c.change) c.change(*config);
        CrossPromotionPanel& panel = strip(c.withConfig ? config : nullptr);
        frame();
        EXPECT_FALSE(panel.gameObject().activeSelf());
        // The whole list is compared, in order: each missing piece is reported, not just the
        // first, and a promotion that is switched off is no error.
        EXPECT_EQ(log.texts(LogLevel::Error), c.errors);
        // The state stays at None rather than IsHidden, because such a strip never enters its
        // cycle.
        EXPECT_EQ(panel.currentState, State::None);
    }
}

TEST_F(PromoStrip, AStripWithoutARectangleIsHidden) {
    GameObject& plain = object("Promo");
    // The config is complete, so the rectangle is the only thing missing.
    plain.addComponent<CrossPromotionPanel>().config = completeConfig();
    frame();
    EXPECT_FALSE(plain.activeSelf());
    EXPECT_TRUE(log.has(LogLevel::Error, "Can't find RectTransform"));
}

}  // namespace
