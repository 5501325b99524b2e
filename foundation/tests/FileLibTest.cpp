/*
 * Runs FileLib's downloads, sprite conversions and disk access against a scripted web transport
 * and the engine's own file store. A download test registers a reply on `fake`, starts the
 * download on a component that acts as its runner, and then steps frames, since after its first
 * step a download advances with the frames and ends by calling its callback. Most results are
 * gathered in an Outcome, and `log` shows which errors were reported. Tests whose work continues
 * on a background task use runUntil, which waits for the tasks before each frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/Files.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "foundation/net/FileLib.hpp"
#include "foundation/tests/OnlineTest.hpp"

using namespace engine;
using KX_Library::Common::FileLib;

namespace {

class Downloader : public Behaviour {
    ENGINE_TYPE(Downloader)
};
ENGINE_REGISTER_TYPE(Downloader, "Tests.FileLibDownloader", engine::Behaviour) {}

// Collects what the callbacks of one download report. The lambdas capture `this`, so an Outcome
// has to stay at its address and outlive the download that was given them. The calls are counted
// instead of flagged so that a second report would be noticed.
struct Outcome {
    int calls = 0;
    bool success = false;
    std::string result;
    std::vector<float> progress;

    FileLib::OnComplete complete() {
        return [this](bool ok, const std::string& r) {
            ++calls;
            success = ok;
            result = r;
        };
    }
    FileLib::OnProgress onProgress() {
        return [this](float p) { progress.push_back(p); };
    }
};

class FileLibTest : public Game::testing::OnlineTest {
protected:
    // Runs frames, letting background work finish between them, until `done`.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 50) {
        for (int i = 0; i < maxFrames; ++i) {
            // Waiting before the frame lets that frame see finished background work. `done` is
            // read only after a frame, so one frame runs even if it already holds, and the limit
            // turns a download that never ends into a false result.
            engine.tasks().waitIdle();
            frame();
            if (done()) return true;
        }
        return false;
    }
    Downloader& downloader() {
        // Created on first use and then shared by the test's downloads. The scene's object owns
        // the component, so the pointer would dangle if that object were destroyed; the test that
        // destroys a runner makes its own.
        if (!downloader_) downloader_ = &object("Downloader").addComponent<Downloader>();
        return *downloader_;
    }
    Downloader* downloader_ = nullptr;
};

TEST_F(FileLibTest, ATextDownloadReportsProgressEachFrameThenTheText) {
    fake->reply("https://cdn.test/news.txt", FakeWebReply::ok("today's news").afterFrames(4));
    Outcome out;
    FileLib::DownloadText(downloader(), "https://cdn.test/news.txt", out.complete(), out.onProgress());
    EXPECT_EQ(out.progress, std::vector<float>{0.0f});  // the first step runs inside the call
    EXPECT_EQ(out.calls, 0);
    frames(3);
    // With a reply due after 4 frames, frame n reports n / 4, so three frames add 0.25, 0.5 and
    // 0.75. These are exact in binary, which is why plain equality works.
    EXPECT_EQ(out.progress, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(out.calls, 0);
    frame();
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.success);
    EXPECT_EQ(out.result, "today's news");
    EXPECT_EQ(fake->last()->request.method, WebMethod::Get);
}

TEST_F(FileLibTest, EachKindOfDownloadIsHeldToTheBodyLimitOfItsKind) {
    // Three different limits show which one each request carries. The 5-byte body exceeds 4 but
    // fits in 6, and the 9-byte body exceeds 8, so the text and the video must fail.
    web->setBodyLimit(WebBodyKind::Data, 4);
    web->setBodyLimit(WebBodyKind::Image, 6);
    web->setBodyLimit(WebBodyKind::File, 8);
    fake->reply("https://cdn.test/five", FakeWebReply::ok("12345"));
    fake->reply("https://cdn.test/nine", FakeWebReply::ok("123456789"));

    Outcome text;
    FileLib::DownloadText(downloader(), "https://cdn.test/five", text.complete());
    EXPECT_EQ(fake->last()->request.maxBodyBytes, 4u);
    FileLib::DownloadTexture(downloader(), "https://cdn.test/five", [](bool, std::shared_ptr<Sprite>) {});
    EXPECT_EQ(fake->last()->request.maxBodyBytes, 6u);
    Outcome video;
    FileLib::DownloadAndSaveVideo(downloader(), "https://cdn.test/nine", "videos/v.mp4", video.complete());
    EXPECT_EQ(fake->last()->request.maxBodyBytes, 8u);
    ASSERT_TRUE(runUntil([&] { return text.calls == 1 && video.calls == 1; }));
    EXPECT_FALSE(text.success);
    EXPECT_FALSE(video.success);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "larger than the limit of 8 bytes"));
    EXPECT_FALSE(engine.files().exists("videos/v.mp4"));
}

TEST_F(FileLibTest, AFailedTextDownloadLogsTheErrorAndReportsNothing) {
    struct Case {
        const char* label;
        FakeWebReply reply;
        std::string logged;
    };
    // The reply that never comes can end only through this timeout, and the 60 frames below must
    // span it.
    web->setDefaultTimeout(1.0);
    const std::vector<Case> cases = {
        {"unreachable", FakeWebReply::connectionError(), "Error: Cannot connect to destination host"},
        {"not found", FakeWebReply::status(404, "missing page"), "Error: HTTP/1.1 404"},
        {"garbled", FakeWebReply::dataProcessingError("bad encoding"), "Error: bad encoding"},
        {"no answer", FakeWebReply::never(), "Error: Request timeout"},
    };
    for (const Case& c : cases) {
        fake->clearRules();
        fake->reply("https://cdn.test/t", c.reply);
        log.clear();
        Outcome out;
        downloader().startRoutine(FileLib::DownloadTextIE("https://cdn.test/t", out.complete()));
        frames(60);
        EXPECT_EQ(out.calls, 1) << c.label;
        EXPECT_FALSE(out.success) << c.label;
        EXPECT_EQ(out.result, "") << c.label;
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{c.logged}) << c.label;
    }
}

TEST_F(FileLibTest, StoppingOrDestroyingTheRunnerAbandonsTheDownloadSilently) {
    fake->reply("https://cdn.test/*", FakeWebReply::ok("x").afterFrames(5));
    Outcome stopped, destroyed;
    // Starting the routine directly gives the handle that stopRoutine needs; the second download
    // ends through the destruction of its object instead.
    RoutineHandle handle = downloader().startRoutine(FileLib::DownloadTextIE("https://cdn.test/a", stopped.complete()));
    Downloader& other = object("Other").addComponent<Downloader>();
    FileLib::DownloadText(other, "https://cdn.test/b", destroyed.complete());
    frame();
    downloader().stopRoutine(handle);
    world().destroy(other.gameObject());
    // The replies were due after 5 frames, so 8 more would have delivered them if the requests
    // were still alive.
    frames(8);
    EXPECT_EQ(stopped.calls, 0);
    EXPECT_EQ(destroyed.calls, 0);
    ASSERT_EQ(fake->requests().size(), 2u);
    EXPECT_EQ(fake->requests()[0].state, FakeWebTransport::State::Cancelled);
    EXPECT_EQ(fake->requests()[1].state, FakeWebTransport::State::Cancelled);
}

TEST_F(FileLibTest, AnEmptyCallbackIsSkipped) {
    fake->reply("https://cdn.test/a", FakeWebReply::ok("x"));
    fake->reply("https://cdn.test/b", FakeWebReply::status(500));
    FileLib::DownloadText(downloader(), "https://cdn.test/a", {});
    FileLib::DownloadAndSaveVideo(downloader(), "https://cdn.test/b", "v.mp4", {});
    frames(3);
    // The missing callback is passed over without an exception, while the failed request still
    // logs its error.
    EXPECT_EQ(log.count(LogLevel::Exception), 0u);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"Error: HTTP/1.1 500"});
}

TEST_F(FileLibTest, AVideoIsReportedOnlyOnceItsFileIsWritten) {
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end: 2 + 5 + 1 = 8 bytes.
    const std::string bytes("\x00\x01video\xff", 8);
    fake->reply("https://cdn.test/intro.mp4", FakeWebReply::ok(bytes));
    Outcome out;
    bool writtenWhenReported = false;
    FileLib::DownloadAndSaveVideo(downloader(), "https://cdn.test/intro.mp4", "videos/intro.mp4",
                                  [&](bool ok, const std::string& path) {
                                      // The file is looked up inside the callback, since a check
                                      // after runUntil could not tell whether the write came
                                      // before or after the report.
                                      writtenWhenReported = engine.files().exists("videos/intro.mp4");
                                      out.complete()(ok, path);
                                  });
    ASSERT_TRUE(runUntil([&] { return out.calls > 0; }));
    EXPECT_TRUE(writtenWhenReported);
    EXPECT_TRUE(out.success);
    EXPECT_EQ(out.result, engine.files().persistentDataPath().string() + "/videos/intro.mp4");
    const auto stored = engine.files().readBytes("videos/intro.mp4");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(std::string(stored->begin(), stored->end()), bytes);
}

TEST_F(FileLibTest, AVideoIsNotReportedSavedWhenTheRequestOrTheWriteFailed) {
    // Three ways to fail: an error status whose body must not be stored as a video, a folder that
    // blocks the write, and a path that leaves the persistent folder.
    fake->reply("https://cdn.test/missing.mp4", FakeWebReply::status(404, "<html>not found</html>"));
    fake->reply("https://cdn.test/ok.mp4", FakeWebReply::ok("data"));
    ASSERT_TRUE(engine.files().createDirectories("taken.mp4"));  // a folder where the file should go

    Outcome missing, blocked, outside;
    FileLib::DownloadAndSaveVideo(downloader(), "https://cdn.test/missing.mp4", "missing.mp4", missing.complete());
    FileLib::DownloadAndSaveVideo(downloader(), "https://cdn.test/ok.mp4", "taken.mp4", blocked.complete());
    FileLib::DownloadAndSaveVideo(downloader(), "https://cdn.test/ok.mp4", "../escape.mp4", outside.complete());
    runUntil([&] { return missing.calls && blocked.calls && outside.calls; });
    for (const Outcome* o : {&missing, &blocked, &outside}) {
        EXPECT_EQ(o->calls, 1);
        EXPECT_FALSE(o->success);
        EXPECT_EQ(o->result, "");
    }
    EXPECT_FALSE(engine.files().exists("missing.mp4"));
    EXPECT_TRUE(engine.files().isDirectory("taken.mp4"));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Error: the video could not be saved under taken.mp4"));
}

TEST_F(FileLibTest, WithoutAWebModuleADownloadFailsAtOnce) {
    EngineOptions bare;
    bare.defaultModules = false;
    Engine offline(std::move(bare));  // becomes current, has no modules
    Scene& scene = offline.world().createScene("Offline", -1, {});
    offline.world().setActiveScene(&scene);
    GameObject& holder = scene.createObject("Holder");
    // The runner lives in the bare engine's own world, because downloader() would create one in
    // the fixture's. No frame is stepped: the callback has to come before DownloadText returns.
    Downloader& d = holder.addComponent<Downloader>();
    Outcome out;
    FileLib::DownloadText(d, "https://cdn.test/a", out.complete());
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.success);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Error: no web module"));
}

// A 2 x 1 PNG: red on the left, blue on the right.
std::vector<std::uint8_t> twoPixelPng() {
    Texture2D texture(2, 1);
    texture.setPixel(0, 0, Color(1.0f, 0.0f, 0.0f, 1.0f));
    texture.setPixel(1, 0, Color(0.0f, 0.0f, 1.0f, 1.0f));
    return texture.encodeToPNG();
}

TEST_F(FileLibTest, AnImageDownloadGivesASpriteOfTheWholeTexture) {
    const std::vector<std::uint8_t> png = twoPixelPng();
    fake->reply("https://cdn.test/icon.png", FakeWebReply::ok(std::string(png.begin(), png.end())));
    std::shared_ptr<Sprite> sprite;
    int calls = 0;
    FileLib::DownloadTexture(downloader(), "https://cdn.test/icon.png", [&](bool ok, std::shared_ptr<Sprite> s) {
        ++calls;
        EXPECT_TRUE(ok);
        sprite = std::move(s);
    });
    frame();
    ASSERT_EQ(calls, 1);
    ASSERT_NE(sprite, nullptr);
    // The sprite covers the 2 x 1 texture with its pivot at the origin corner, and the blue pixel
    // at x = 1 shows that the columns kept their order.
    EXPECT_EQ(sprite->rect().width, 2.0f);
    EXPECT_EQ(sprite->rect().height, 1.0f);
    EXPECT_EQ(sprite->normalizedPivot().x, 0.0f);
    EXPECT_EQ(sprite->normalizedPivot().y, 0.0f);
    EXPECT_EQ(sprite->texture()->getPixel32(1, 0), (Color32{0, 0, 255, 255}));
}

TEST_F(FileLibTest, ABrokenImageOrAFailedRequestGivesNoSprite) {
    const std::vector<std::uint8_t> png = twoPixelPng();
    struct Case {
        const char* label;
        FakeWebReply reply;
        std::string logged;
    };
    // The error status comes with a valid PNG, so a sprite would appear if the body were decoded
    // without regard to the status.
    const std::vector<Case> cases = {
        {"not an image", FakeWebReply::ok("<html>oops</html>"), "Error: the answer is not a readable image"},
        {"error status", FakeWebReply::status(404, std::string(png.begin(), png.end())), "Error: HTTP/1.1 404"},
        {"unreachable", FakeWebReply::connectionError(), "Error: Cannot connect to destination host"},
    };
    for (const Case& c : cases) {
        fake->clearRules();
        fake->reply("https://cdn.test/icon.png", c.reply);
        log.clear();
        int calls = 0;
        bool success = true;
        std::shared_ptr<Sprite> sprite;
        FileLib::DownloadTexture(downloader(), "https://cdn.test/icon.png", [&](bool ok, std::shared_ptr<Sprite> s) {
            ++calls;
            success = ok;
            sprite = std::move(s);
        });
        frame();
        EXPECT_EQ(calls, 1) << c.label;
        EXPECT_FALSE(success) << c.label;
        EXPECT_EQ(sprite, nullptr) << c.label;
        EXPECT_TRUE(log.has(LogLevel::Error, c.logged)) << c.label;
    }
}

TEST_F(FileLibTest, SpritesTurnIntoPngBytesAndBack) {
    std::shared_ptr<Sprite> sprite = FileLib::ConvertBytesToSprite(twoPixelPng());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->filterMode, FilterMode::Trilinear);
    EXPECT_EQ(sprite->normalizedPivot().x, 0.0f);
    EXPECT_EQ(sprite->rect().width, 2.0f);
    const std::vector<std::uint8_t> bytes = FileLib::ConvertSpriteToBytes(*sprite);
    std::shared_ptr<Sprite> again = FileLib::ConvertBytesToSprite(bytes);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->texture()->getPixels32(), sprite->texture()->getPixels32());
    EXPECT_EQ(again->texture()->getPixel32(0, 0), (Color32{255, 0, 0, 255}));

    const std::vector<std::uint8_t> junk = {'n', 'o', 'p', 'e'};
    EXPECT_EQ(FileLib::ConvertBytesToSprite(junk), nullptr);
    // One error for the junk bytes also means that the two good conversions logged none.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

TEST_F(FileLibTest, AShortPathIsThePersistentFolderSlashThePath) {
    const std::string root = engine.files().persistentDataPath().string();
    EXPECT_EQ(FileLib::ConvertShortPathToFullPath("save.bin"), root + "/save.bin");
    EXPECT_EQ(FileLib::ConvertShortPathToFullPath("a/b.png"), root + "/a/b.png");
    // A path that climbs out of the folder or is absolute gives an empty string and an error,
    // hence the count of two.
    EXPECT_EQ(FileLib::ConvertShortPathToFullPath("../outside"), "");
    EXPECT_EQ(FileLib::ConvertShortPathToFullPath("/etc/passwd"), "");
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

TEST_F(FileLibTest, TheFullPathOfAPathThroughALinkIsTheFileThatWasWritten) {
    const std::filesystem::path root = engine.files().persistentDataPath();
    const std::filesystem::path outside = root.parent_path() / (root.filename().string() + "-outside");
    std::filesystem::create_directories(outside / "sub");
    // Followed on disk, linkout/.. leads to the target's parent, so x.txt would land in `outside`.
    // Cancelling linkout against .. in the text gives root / x.txt. Saving and converting must
    // both use the second reading, or the returned path would name a different file from the
    // written one.
    std::filesystem::create_directory_symlink(outside / "sub", root / "linkout");
    const std::vector<std::uint8_t> bytes = {7, 7, 7};
    ASSERT_TRUE(FileLib::SaveFileOnDisk("linkout/../x.txt", bytes));

    const std::string full = FileLib::ConvertShortPathToFullPath("linkout/../x.txt");
    EXPECT_EQ(full, (root / "x.txt").string());
    std::ifstream in(full, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), bytes);
    // Both sides are resolved, so a link in the path to the root itself cannot make them differ.
    EXPECT_EQ(std::filesystem::weakly_canonical(full).parent_path(), std::filesystem::canonical(root));
    EXPECT_FALSE(std::filesystem::exists(outside / "x.txt"));
    std::filesystem::remove_all(outside);
}

TEST_F(FileLibTest, FilesAreSavedReplacedAndLoaded) {
    // The zero inside `first` would cut data handled as text, and the shorter `second` would keep
    // a tail of old bytes if the file were overwritten without being truncated.
    const std::vector<std::uint8_t> first = {1, 2, 3, 0, 4};
    const std::vector<std::uint8_t> second = {9};
    EXPECT_TRUE(FileLib::SaveFileOnDisk("slots/a.bin", first));
    EXPECT_EQ(FileLib::LoadFileOnDisk("slots/a.bin"), first);
    EXPECT_TRUE(FileLib::SaveFileOnDisk("slots/a.bin", second));
    EXPECT_EQ(FileLib::LoadFileOnDisk("slots/a.bin"), second);
}

TEST_F(FileLibTest, LoadingAMissingFileGivesNothingAndMakesNothing) {
    EXPECT_EQ(FileLib::LoadFileOnDisk("nothing/here.bin"), std::nullopt);
    // The background form looks for the file during the call and returns no task if it is absent.
    // A missing file is an ordinary answer, so no error is logged.
    EXPECT_EQ(FileLib::LoadFileOnDiskAsync("nothing/here.bin"), std::nullopt);
    EXPECT_FALSE(engine.files().exists("nothing"));
    EXPECT_EQ(engine.files().list("")->size(), 0u);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(FileLibTest, TheBackgroundFormsSaveAndLoadOffTheMainThread) {
    Task<bool> save = FileLib::SaveFileOnDiskAsync("deep/er/file.bin", {7, 8});
    ASSERT_TRUE(save.valid());
    ASSERT_TRUE(runUntil([&] { return save.isDone(); }));
    ASSERT_NE(save.result(), nullptr);
    EXPECT_TRUE(*save.result());
    // The save must be finished first, as the file's existence decides here whether there is a
    // task at all. The outer optional holds the task; the task's result is another optional, the
    // bytes read.
    std::optional<FileLib::LoadTask> load = FileLib::LoadFileOnDiskAsync("deep/er/file.bin");
    ASSERT_TRUE(load.has_value());
    ASSERT_TRUE(runUntil([&] { return load->isDone(); }));
    ASSERT_NE(load->result(), nullptr);
    EXPECT_EQ(*load->result(), (std::optional<std::vector<std::uint8_t>>{{7, 8}}));
}

}  // namespace
