/*
 * Checks text markup, fonts, image properties, fades, screen-to-rectangle conversion and panel
 * flags, mostly against numbers worked out by hand. Plain functions and the font registry are
 * tested with TEST; cases that need scene objects use TEST_F on a fresh UiTest fixture, which
 * supplies the canvas and box makers, ui, log and frame stepping. Fades advance as frames are
 * stepped, and rectangle conversions are read after applyLayout, so the order of those calls is
 * part of the case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/Texture2D.hpp"
#include "engine/tests/UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "engine/ui/RectUtility.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;
using namespace engine::uitestkit;

namespace {
class UiGraphics : public UiTest {};
}  // namespace

TEST(UiRichText, TagsAreKeptStrippedAndClosed) {
    const std::string text = "<color=#ff0000>Hello</color> <b>big <i>world</i></b>";
    EXPECT_EQ(stripRichTextTags(text), "Hello big world");
    EXPECT_EQ(visibleCharacterCount(text), 15);

    struct Row {
        int count;
        const char* expected;
    };
    // Counts are of visible characters, so tags cost nothing. A cut closes the tags still open: 12
    // covers "Hello big wo" and ends by closing i, then b. At 6 the space is taken but the b after
    // it is not opened, at 0 no empty pair of tags appears, and 99 simply gives the whole text.
    const Row rows[] = {
        {0, ""},
        {3, "<color=#ff0000>Hel</color>"},
        {5, "<color=#ff0000>Hello</color>"},
        {6, "<color=#ff0000>Hello</color> "},
        {8, "<color=#ff0000>Hello</color> <b>bi</b>"},
        {12, "<color=#ff0000>Hello</color> <b>big <i>wo</i></b>"},
        {15, "<color=#ff0000>Hello</color> <b>big <i>world</i></b>"},
        {99, "<color=#ff0000>Hello</color> <b>big <i>world</i></b>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        EXPECT_EQ(richTextPrefix(text, row.count), row.expected);
    }

    // Not tags: unknown names, colours that do not parse, a lone bracket.
    EXPECT_EQ(stripRichTextTags("a<u>b</u> <color=nope>c</color> 1 < 2"), "a<u>b</u> <color=nope>c 1 < 2");
    // Characters are code points: a multi-byte letter is never cut.
    EXPECT_EQ(richTextPrefix("Привет", 2), "Пр");
    // Nothing is stripped here: 1 for the letter, 2 for the emoji and 3 for the literal tag make
    // 6.
    EXPECT_EQ(utf16Length("a\xF0\x9F\x98\x80<b>"), 6);  // the emoji takes two units

    struct ColorRow {
        const char* value;
        std::optional<Color> expected;
    };
    // Hex digits may be in either case, but names must match exactly, so "Orange" gives no colour.
    // Six digits mean alpha 1; eight carry the alpha last, 80 in hex being 128.
    const ColorRow colors[] = {
        {"#ff000080", Color(1, 0, 0, 128.0f / 255.0f)},
        {"#00FF00", Color(0, 1, 0, 1)},
        {"orange", Color(1, 165.0f / 255.0f, 0, 1)},
        {"Orange", std::nullopt},
        {"#12", std::nullopt},
    };
    for (const ColorRow& row : colors) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(parseRichTextColor(row.value), row.expected);
    }
    // The colour is written in upper case and with its alpha, even when that is 1.
    EXPECT_EQ(colorize("hit", Color(1, 0, 0, 1)), "<color=#FF0000FF>hit</color>");
}

TEST(UiFonts, EachLanguageHasAFontOrTheBuiltInOne) {
    FontRegistry fonts;
    EXPECT_EQ(fonts.builtin().name(), kBuiltinFontName);
    Font& cyrillic = fonts.add("Roboto-Cyrillic");
    EXPECT_EQ(&fonts.add("Roboto-Cyrillic"), &cyrillic);  // one font per name
    fonts.setFontForLanguage("Russian", Ref<Font>(cyrillic));
    EXPECT_EQ(&fonts.fontForLanguage("Russian"), &cyrillic);
    EXPECT_EQ(&fonts.fontForLanguage("English"), &fonts.builtin());
    // An empty Ref drops the language's own font, so the lookup falls back just as it does for a
    // language that was never set.
    fonts.setFontForLanguage("Russian", {});
    EXPECT_EQ(&fonts.fontForLanguage("Russian"), &fonts.builtin());
}

TEST_F(UiGraphics, TextsKeepTheirMarkupAndNameTheirFont) {
    GameObject& canvas = makeCanvas("Canvas");
    Text& text = makeRect(canvas, "label", 0, 0, 100, 20).addComponent<Text>();
    text.text = "<color=yellow>5</color> coins";
    EXPECT_EQ(text.visibleText(), "5 coins");
    EXPECT_EQ(text.fontName(), kBuiltinFontName);
    text.font = Ref<Font>(ui->fonts().add("Bangers"));
    EXPECT_EQ(text.fontName(), "Bangers");
    // With the flag off, the same tags count as literal text and visibleText returns them.
    text.richText = false;
    EXPECT_EQ(text.visibleText(), text.text);
    SdfText& sdf = makeRect(canvas, "title", 0, 0, 100, 20).addComponent<SdfText>();
    sdf.text = "<b>Win</b>";
    EXPECT_EQ(sdf.visibleText(), "Win");
}

TEST_F(UiGraphics, ImagesClampTheirFillAndTakeTheirSpriteSize) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& o = makeBox(canvas, "bar", 0, 0, 10, 10);
    Image& image = *o.get<Image>();
    // NaN compares false with everything, so storing it would fail both checks. The pair proves
    // that a number from 0 to 1 came out, not which one.
    for (float in : {0.25f, -1.0f, 3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        image.setFillAmount(in);
        EXPECT_GE(image.fillAmount(), 0.0f);
        EXPECT_LE(image.fillAmount(), 1.0f);
    }
    image.setFillAmount(0.25f);
    EXPECT_EQ(image.fillAmount(), 0.25f);

    // Twice the reference density of 100 pixels per unit: half the size.
    auto sprite = Sprite::create(std::make_shared<Texture2D>(64, 32), Rect{0, 0, 64, 32}, {0.5f, 0.5f}, 200.0f);
    image.setNativeSize();  // no sprite yet: nothing happens
    EXPECT_EQ(rectOf(o).sizeDelta(), (Vec2{10, 10}));
    image.sprite = sprite;
    // At 200 pixels per unit the width is 64 * 100 / 200 = 32 and the height 32 * 100 / 200 = 16.
    image.setNativeSize();
    EXPECT_EQ(rectOf(o).sizeDelta(), (Vec2{32, 16}));
}

TEST_F(UiGraphics, FadingAGraphicRunsItsAlphaAndReplacesAnEarlierFade) {
    GameObject& canvas = makeCanvas("Canvas");
    Image& image = *makeBox(canvas, "flash", 0, 0, 10, 10).get<Image>();
    image.fadeAlpha(0.0f, 1.0f);
    frames(25, 0.02f);  // half-way, linearly
    EXPECT_NEAR(image.alpha(), 0.5f, 1e-4f);
    // The new fade starts from the current 0.5, so after 0.25 of its 0.5 seconds alpha is 0.5 +
    // 0.5 / 2 = 0.75. Were the first fade still running, it would keep pulling alpha towards 0.
    Tween second = image.fadeAlpha(1.0f, 0.5f);  // from 0.5 back up
    frames(25, 0.01f);
    EXPECT_NEAR(image.alpha(), 0.75f, 1e-4f);
    // These 0.3 seconds exceed the 0.25 left, so the tween ends and must leave exactly 1, with no
    // rounding residue.
    frames(30, 0.01f);
    EXPECT_FALSE(second.isActive());
    EXPECT_EQ(image.alpha(), 1.0f);

    // Canvas groups dim what is drawn, not the colour.
    canvas.addComponent<CanvasGroup>().setAlpha(0.5f);
    EXPECT_EQ(image.visibleColor().a, 0.5f);
    EXPECT_EQ(image.alpha(), 1.0f);
}

TEST_F(UiGraphics, ScreenPointsConvertToRectanglePoints) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& o = makeRect(canvas, "panel", 100, 100, 200, 100);
    RectTransform& rt = rectOf(o);
    rt.setPivot({0.5f, 0.5f});  // keeps the lower-left corner, so the centre is (200, 150)
    rt.setAnchoredPosition({200, 150});
    ui->applyLayout();  // the canvas now covers the screen

    // Local points are measured from the pivot, here the centre: (110, 120) less (200, 150) is
    // (-90, -30).
    EXPECT_EQ(screenPointToLocalPointInRectangle(rt, {200, 150}), (Vec2{0, 0}));
    EXPECT_EQ(screenPointToLocalPointInRectangle(rt, {110, 120}), (Vec2{-90, -30}));
    EXPECT_TRUE(rectangleContainsScreenPoint(rt, {299, 199}));
    EXPECT_FALSE(rectangleContainsScreenPoint(rt, {300, 150}));  // the max edge is outside
    EXPECT_EQ(rectCenterOnScreen(rt), (Vec2{200, 150}));

    // Turned edge-on, the rectangle's plane never meets the screen's line of sight.
    rt.setLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(screenPointToLocalPointInRectangle(rt, {200, 150}).has_value());
    rt.setLocalEulerAngles({0, 0, 90});  // a quarter turn in the screen plane
    // The turn carries the local x axis onto screen y, so 10 pixels above the centre is local (10,
    // 0).
    const std::optional<Vec2> local = screenPointToLocalPointInRectangle(rt, {200, 160});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 10.0f, 1e-4f);
    EXPECT_NEAR(local->y, 0.0f, 1e-4f);
    EXPECT_EQ(UiSystem::screenToLocal(rt, {200, 160}), local);

    // Through a camera: a world point straight ahead lands on the screen centre.
    CameraView view;
    // Puts the world origin at depth 10 on the view axis. It therefore projects to the middle of
    // the 1000 x 500 pixel rectangle, and s.z holds the depth.
    view.worldToCamera = Mat4::translate({0, 0, 10});
    view.projection = Mat4::perspective(60.0f, 2.0f, 0.3f, 100.0f);
    view.pixelRect = Rect{0, 0, 1000, 500};
    const Vec3 s = worldToScreenPoint(&view, {0, 0, 0});
    EXPECT_NEAR(s.x, 500.0f, 1e-3f);
    EXPECT_NEAR(s.y, 250.0f, 1e-3f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    // A screen point has no place in an empty pixel rectangle, so no ray comes back.
    view.pixelRect = Rect{0, 0, 0, 0};
    EXPECT_FALSE(screenPointToRay(view, {1, 1}).has_value());
}

TEST_F(UiGraphics, PanelAnimatorsHoldNamedBools) {
    PanelAnimator& animator = object("Panel").addComponent<PanelAnimator>();
    EXPECT_FALSE(animator.isOpen());
    EXPECT_FALSE(animator.hasParameter(kPanelOpenStateParameter));
    animator.setOpen(true);
    // Setting false keeps the parameter in the list, so with the one written by setOpen the count
    // below is 2.
    animator.setBool(kPanelOpenStateParameter, true);
    animator.setBool(kPanelOpenStateParameter, false);
    EXPECT_TRUE(animator.getBool("Open"));
    EXPECT_FALSE(animator.getBool("OpenPanelState"));
    EXPECT_EQ(animator.parameters().size(), 2u);
    animator.setBool("", true);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "needs a name"));
}
