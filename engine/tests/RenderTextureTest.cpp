/*
 * Checks textures, sprites and render textures without an engine: encoding and decoding of PNG and
 * JPEG, pixel access, wrap modes and refused input. Reference images come from stb_image_write
 * through the small writers below, so decoding is tested against files the engine did not encode
 * itself. Image files store the top row first while a texture's row 0 is the bottom one, and the
 * tests rely on that flip. Failures are read from the return value and from a LogCapture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"

// The test writes its own reference images with the same library the engine
// decodes with, compiled privately into this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace engine;

namespace {

// Write callback for stb: the context is the output vector. It adds to the end, so the result is
// right whether the encoder delivers the file in one piece or in several.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// An image written top row first, as image files store it.
std::vector<std::uint8_t> writePng(int w, int h, const std::vector<std::uint8_t>& rgbaTopFirst) {
    std::vector<std::uint8_t> out;
    // The last argument is the length of a row in bytes: four channels per pixel, with no padding.
    stbi_write_png_to_func(&append, &out, w, h, 4, rgbaTopFirst.data(), w * 4);
    return out;
}

// Takes three channels per pixel, since JPEG has no alpha. The format is lossy, so callers have to
// compare colours with a tolerance.
std::vector<std::uint8_t> writeJpg(int w, int h, const std::vector<std::uint8_t>& rgbTopFirst, int quality) {
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(&append, &out, w, h, 3, rgbTopFirst.data(), quality);
    return out;
}

}  // namespace

TEST(RenderTexture, PngEncodingRoundTripsEveryPixelIncludingAlpha) {
    Texture2D texture(3, 2);
    // Every pixel differs, so a swapped row or channel would show. The blue one has an alpha of 0
    // and must keep its colour, which multiplying the colour by alpha would lose.
    const Color32 pixels[] = {{255, 0, 0, 255}, {0, 255, 0, 128},    {0, 0, 255, 0},
                              {10, 20, 30, 40}, {200, 100, 50, 255}, {1, 2, 3, 4}};
    ASSERT_TRUE(texture.setPixels32(pixels));
    const std::vector<std::uint8_t> png = texture.encodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto decoded = Texture2D::decode(png, "copy");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    EXPECT_EQ(decoded->getPixels32(), texture.getPixels32());
    EXPECT_EQ(decoded->name(), "copy");
}

TEST(RenderTexture, PixelZeroZeroIsTheBottomLeftOfTheImage) {
    // Top row blue, bottom row red, as an image file holds them.
    const std::vector<std::uint8_t> topFirst = {0, 0, 255, 255, 255, 0, 0, 255};
    auto texture = Texture2D::decode(writePng(1, 2, topFirst));
    ASSERT_NE(texture, nullptr);
    // The red row was last in the file and is row 0 in the texture.
    EXPECT_EQ(texture->getPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture->getPixel32(0, 1), (Color32{0, 0, 255, 255}));
    // And encoding writes the top row first again.
    auto again = Texture2D::decode(texture->encodeToPNG());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixels32(), texture->getPixels32());
}

TEST(RenderTexture, JpegImagesDecode) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 16 * 8; ++i) rgb.insert(rgb.end(), {200, 40, 40});
    const std::vector<std::uint8_t> jpg = writeJpg(16, 8, rgb, 95);
    ASSERT_GT(jpg.size(), 2u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    // Starts with another size, so the checks below show that loadImage resizes the texture to fit
    // the image.
    Texture2D texture(1, 1);
    ASSERT_TRUE(texture.loadImage(jpg));
    EXPECT_EQ(texture.width(), 16);
    EXPECT_EQ(texture.height(), 8);
    const Color32 p = texture.getPixel32(5, 3);
    // Compression shifts the values a little, hence the margin of 6. The picture has a single
    // colour, so any pixel would do.
    EXPECT_LE(std::abs(p.r - 200), 6);
    EXPECT_LE(std::abs(p.g - 40), 6);
    EXPECT_LE(std::abs(p.b - 40), 6);
    // JPEG carries no alpha, so the decoder fills in full opacity.
    EXPECT_EQ(p.a, 255);
}

TEST(RenderTexture, UnreadableBytesGiveAClearErrorAndNoTexture) {
    LogCapture log;
    Texture2D reference(4, 4);
    reference.fill(Color::green());
    std::vector<std::uint8_t> png = reference.encodeToPNG();
    // Half of a valid PNG starts with a proper header and fails only later for lack of data. The
    // text below fails from its first byte.
    const std::vector<std::uint8_t> corrupt(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    const std::vector<std::uint8_t> notAnImage = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};

    for (const std::vector<std::uint8_t>* bytes : {&corrupt, &notAnImage}) {
        // Emptied on each pass, so that the count of 1 belongs to this input alone.
        log.clear();
        EXPECT_EQ(Texture2D::decode(*bytes, "avatar"), nullptr);
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Texture2D: could not decode the image \"avatar\""));
    }
    EXPECT_EQ(Texture2D::decode({}), nullptr);

    // Loading into an existing texture leaves it as it was.
    Texture2D kept(2, 2);
    kept.fill(Color::red());
    // A failed load must change neither the size nor the pixels.
    EXPECT_FALSE(kept.loadImage(corrupt));
    EXPECT_EQ(kept.width(), 2);
    EXPECT_EQ(kept.getPixel32(1, 1), (Color32{255, 0, 0, 255}));
}

TEST(RenderTexture, RefusedSizesGiveAnEmptyTexture) {
    LogCapture log;
    Texture2D tooWide(20000, 1);
    // The object still exists after the refusal, with a size of 0. Its methods stay usable:
    // encoding gives no bytes and reading gives a default colour.
    EXPECT_EQ(tooWide.width(), 0);
    EXPECT_TRUE(tooWide.encodeToPNG().empty());
    EXPECT_EQ(tooWide.getPixel(0, 0), Color());
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "refused the size 20000 x 1"));
}

TEST(RenderTexture, PixelsOutsideWrapOrClampByTheWrapMode) {
    Texture2D t(4, 1);
    // Each pixel's red value is its own x, so the red that is read tells which pixel the lookup
    // landed on.
    for (int x = 0; x < 4; ++x) t.setPixel(x, 0, Color(x / 255.0f, 0.0f, 0.0f, 1.0f));
    struct Case {
        TextureWrapMode mode;
        int x;
        std::uint8_t red;
    };
    // The texture is 4 wide. Repeat takes the remainder, so 5 gives 1 and -1 gives 3. Clamp stops
    // at the edge, so 9 gives 3. Mirror reflects with the edge pixel doubled, so 4 gives 3 and -1
    // gives 0. MirrorOnce reflects -2 to 1.
    const Case cases[] = {{TextureWrapMode::Repeat, 5, 1},     {TextureWrapMode::Repeat, -1, 3},
                          {TextureWrapMode::Clamp, 9, 3},      {TextureWrapMode::Clamp, -4, 0},
                          {TextureWrapMode::Mirror, 4, 3},     {TextureWrapMode::Mirror, -1, 0},
                          {TextureWrapMode::MirrorOnce, -2, 1}};
    for (const Case& c : cases) {
        t.wrapMode = c.mode;
        EXPECT_EQ(t.getPixel32(c.x, 0).r, c.red) << "x = " << c.x;
    }
    t.setPixel(10, 0, Color::white());  // outside: ignored
    // Reads are mapped back into the texture but writes are not, so the edge pixel keeps its red
    // of 3.
    EXPECT_EQ(t.getPixel32(3, 0).r, 3);
}

TEST(RenderTexture, RgbTexturesStayOpaque) {
    Texture2D t(2, 2, TextureFormat::RGB24);
    // The format stores no alpha, so even a pixel that was never set reads as opaque.
    EXPECT_EQ(t.getPixel32(0, 0).a, 255);
    t.setPixel(1, 1, Color(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(t.getPixel32(1, 1).a, 255);
    // The alpha of 0 passed above must not come back through the file either.
    auto decoded = Texture2D::decode(t.encodeToPNG());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->getPixel32(1, 1), (Color32{255, 255, 255, 255}));
}

TEST(RenderTexture, SpritesCutARectangleWithAPivot) {
    LogCapture log;
    auto texture = std::make_shared<Texture2D>(256, 128);
    auto whole = Sprite::create(texture, Vec2(0.0f, 0.0f));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect(), Rect(0, 0, 256, 128));
    EXPECT_EQ(whole->pivot(), Vec2(0.0f, 0.0f));
    // Pivot at the lower-left corner: the box lies up and right of the origin.
    EXPECT_EQ(whole->bounds().min(), Vec3(0.0f, 0.0f, 0.0f));
    // With no value given, 100 pixels make one unit: 256 x 128 pixels become 2.56 x 1.28.
    EXPECT_EQ(whole->bounds().max(), Vec3(2.56f, 1.28f, 0.0f));

    // The pivot is passed as a fraction of the rectangle and reported in pixels: 0.5 * 32 = 16 and
    // 0.25 * 64 = 16.
    auto icon = Sprite::create(texture, Rect(64, 32, 32, 64), Vec2(0.5f, 0.25f), 32.0f);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pivot(), Vec2(16.0f, 16.0f));
    // At 32 pixels per unit the sprite is 1 x 2 units. The pivot lies 0.5 above the bottom edge,
    // so y runs from -0.5 to 1.5 with its centre at 0.5.
    EXPECT_EQ(icon->bounds().center, Vec3(0.0f, 0.5f, 0.0f));

    // The rectangle would end at x = 300, past the texture's width of 256.
    EXPECT_EQ(Sprite::create(texture, Rect(200, 0, 100, 10), Vec2(0.5f, 0.5f)), nullptr);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "outside the texture"));
    EXPECT_EQ(Sprite::create(nullptr, Vec2(0.5f, 0.5f)), nullptr);
    // Zero pixels per unit would mean dividing by zero when the size is worked out, so no sprite
    // is made.
    EXPECT_EQ(Sprite::create(texture, Rect(0, 0, 1, 1), Vec2(0, 0), 0.0f), nullptr);
}

TEST(RenderTexture, RenderTexturesKeepTheirSizeAtLeastOnePixel) {
    // Sizes below 1 are raised to 1 instead of being refused, unlike those of a Texture2D.
    RenderTexture rt(0, -3);
    EXPECT_EQ(rt.width(), 1);
    EXPECT_EQ(rt.height(), 1);
    rt.setWidth(480);
    rt.setHeight(270);
    EXPECT_EQ(rt.width(), 480);
    // The size can be set before anything is created; create() and release() switch the state on
    // and off.
    EXPECT_FALSE(rt.isCreated());
    EXPECT_TRUE(rt.create());
    EXPECT_TRUE(rt.isCreated());
    rt.release();
    EXPECT_FALSE(rt.isCreated());
}
