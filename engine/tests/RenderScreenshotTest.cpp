/*
 * Checks that captureScreenshot only queues a request and that the PNG is written when the frame
 * ends. Each test asks for shots, runs frame() and then reads the files back through
 * engine.files(), looking at the raw header or decoding the image. The screen is set to 8 x 4
 * pixels, which keeps the expected sizes small. Bad paths are refused at the call, whereas an
 * oversized image shows up only as a missing file and an error in the log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/io/Files.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

class RenderScreenshot : public testkit::EngineTest {
protected:
    RenderScreenshot() {
        engine.addModule(std::make_unique<RenderSystem>(engine));
        render().screen().setResolution(8, 4, true);
    }

    // Width and height from a PNG's IHDR chunk (big-endian, bytes 16 to 23).
    static std::pair<std::uint32_t, std::uint32_t> ihdrSize(const std::vector<std::uint8_t>& png) {
        // Puts four bytes together, highest first: 0, 0, 0, 16 gives 16. Each byte is widened
        // before the shift because a plain byte would become a signed int, which a shift by 24 can
        // overflow. The caller must make sure the data holds at least 24 bytes.
        auto be = [&](std::size_t at) {
            return (std::uint32_t(png[at]) << 24) | (std::uint32_t(png[at + 1]) << 16) |
                   (std::uint32_t(png[at + 2]) << 8) | std::uint32_t(png[at + 3]);
        };
        return {be(16), be(20)};
    }
};

}  // namespace

TEST_F(RenderScreenshot, WritesAPngOfTheSuperSizedScreenAtTheEndOfTheFrame) {
    Camera& cam = object("Main").addComponent<Camera>();
    // The tag makes this the main camera, whose background colour fills the shot.
    cam.gameObject().setTag("MainCamera");
    // The alpha is 0 on purpose: the saved image must be opaque all the same.
    cam.backgroundColor = Color(1.0f, 0.5f, 0.0f, 0.0f);
    struct Case {
        const char* path;
        int superSize;
        std::uint32_t width, height;
    };
    // The output is the 8 x 4 screen times the factor, so 2 gives 16 x 8. Factors below 1 count as
    // 1, which is why 0 and -5 both give 8 x 4.
    const Case cases[] = {
        {"shot-1.png", 1, 8, 4}, {"shot-2.png", 2, 16, 8}, {"shot-0.png", 0, 8, 4}, {"shot-3.png", -5, 8, 4}};
    for (const Case& c : cases) {
        ASSERT_TRUE(render().captureScreenshot(c.path, c.superSize));
        EXPECT_FALSE(engine.files().exists(c.path)) << "nothing is written before the end of the frame";
    }
    EXPECT_EQ(render().pendingScreenshots(), 4u);
    frame();
    EXPECT_EQ(render().pendingScreenshots(), 0u);
    for (const Case& c : cases) {
        auto bytes = engine.files().readBytes(c.path);
        ASSERT_TRUE(bytes.has_value()) << c.path;
        // Checked before the header is read, because ihdrSize and the chunk name below index into
        // the first 24 bytes.
        ASSERT_GT(bytes->size(), 24u);
        const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes->begin()));
        // The chunk's type follows the 8-byte signature and its 4-byte length, so it sits at bytes
        // 12 to 15.
        EXPECT_EQ(std::string(bytes->begin() + 12, bytes->begin() + 16), "IHDR");
        EXPECT_EQ(ihdrSize(*bytes), std::make_pair(c.width, c.height)) << c.path;
        auto image = Texture2D::decode(*bytes);
        ASSERT_NE(image, nullptr);
        // A green of 0.5 is 127.5 on the byte scale and rounds up to 128.
        EXPECT_EQ(image->getPixel32(0, 0), (Color32{255, 128, 0, 255})) << "the background colour, opaque";
    }
}

TEST_F(RenderScreenshot, WithoutAMainCameraTheImageIsBlack) {
    ASSERT_TRUE(render().captureScreenshot("dark.png"));
    frame();
    auto bytes = engine.files().readBytes("dark.png");
    ASSERT_TRUE(bytes.has_value());
    auto image = Texture2D::decode(*bytes);
    ASSERT_NE(image, nullptr);
    // (7, 3) is the last pixel of the 8 x 4 image, the corner opposite (0, 0).
    EXPECT_EQ(image->getPixel32(7, 3), (Color32{0, 0, 0, 255}));
}

TEST_F(RenderScreenshot, AbsolutePathsMustLieInsideThePersistentDataFolder) {
    // An absolute path is accepted if it leads into the data folder. The file is then found by its
    // relative name as well.
    const std::string inside = (engine.files().persistentDataPath() / "screen-8x4.png").string();
    ASSERT_TRUE(render().captureScreenshot(inside));
    EXPECT_FALSE(render().captureScreenshot("/tmp/elsewhere.png"));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "lies outside the persistent data folder"));
    EXPECT_FALSE(render().captureScreenshot("../escape.png"));
    EXPECT_FALSE(render().captureScreenshot(""));
    // Only the first request was queued; the three refused ones left nothing behind.
    EXPECT_EQ(render().pendingScreenshots(), 1u);
    frame();
    EXPECT_TRUE(engine.files().exists("screen-8x4.png"));
}

TEST_F(RenderScreenshot, AnOversizedShotIsRefusedWithoutWriting) {
    render().screen().setResolution(4000, 3000, true);
    // The factor asks for 32000 x 24000 pixels. The request itself is still accepted, so a true
    // result does not promise a file.
    ASSERT_TRUE(render().captureScreenshot("huge.png", 8));
    frame();
    EXPECT_FALSE(engine.files().exists("huge.png"));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "is too large"));
}
