/*
 * Builds small GIFs in memory, plays them with GifPlayer and reads one pixel of the target picture
 * between engine frames to see which animation frame is showing. Bytes handed to Play are decoded
 * at once and its promise has settled on return; an address has to be fetched first, so those
 * tests pump engine frames until the promise settles. In both cases false stands for a load that
 * failed or was given up. The download tests get their files from a local test server.
 */
#include "platform/ui/gif_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media_fixtures.h"
#include "platform/core/engine.h"
#include "platform/core/task.h"
#include "platform/data/template.h"
#include "platform/net/http_task.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"
#include "support/standin_fixture.h"

namespace platform {
namespace {

using media_test::Bytes;
using media_test::GifFrameSpec;
using media_test::GifSpec;
using media_test::SolidFrame;
using media_test::WriteGif;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Entry n is the colour that Solid(n, ...) paints; the test pictures use 1 to 3 and leave black
// out.
const std::vector<GifColorType> kPalette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// Covers the whole 2x2 canvas, so one pixel tells which frame is up. Delays count in hundredths of
// a second: 10 is 100 ms, or 6 engine frames.
GifFrameSpec Solid(std::uint8_t index, int delayCentiseconds) {
  GifFrameSpec f = SolidFrame(0, 0, 2, 2, index);
  f.delayCentiseconds = delayCentiseconds;
  return f;
}

// Red 100 ms, green 50 ms, blue 200 ms: 6, 3 and 12 frames of 1/60 s.
Bytes ThreeColours(std::optional<int> loopCount) {
  return WriteGif(GifSpec{2, 2, kPalette, loopCount, {Solid(1, 10), Solid(2, 5), Solid(3, 20)}});
}

// Red then green, 50 ms each: one play lasts 6 frames.
Bytes TwoFrames(std::optional<int> loopCount) {
  return WriteGif(GifSpec{2, 2, kPalette, loopCount, {Solid(1, 5), Solid(2, 5)}});
}

Rgba Shown(const Image& image) {
  const auto& sprite = image.sprite();
  return sprite && sprite->texture ? sprite->texture->GetPixel(0, 0) : Rgba{};
}

struct Picture {
  GameObject* object = nullptr;
  Image* image = nullptr;
  GifPlayer* player = nullptr;
};

// The player gets no image reference, so it draws into the Image on its own object. The name
// matters where a test looks for it in a warning.
Picture MakePicture(const std::string& name = "banner") {
  Picture p;
  p.object = GameObject::Create(name, nullptr, true);
  p.image = p.object->AddComponent<Image>();
  p.player = p.object->AddComponent<GifPlayer>();
  return p;
}

class MediaGifPlayerTest : public testsupport::EngineTest {};

TEST_F(MediaGifPlayerTest, FramesFollowTheirDelaysInUnscaledTimeAndReuseTheirSprites) {
  // Frame by frame, from the frame after Play: red for frames 1-5, green 6-8, blue 9-20, red again
  // at 21 (the file loops forever). The game's time scale changes nothing.
  std::vector<Rgba> expected;
  // i counts the steps since Play: the change comes on the step that completes a delay, at 6, 6 +
  // 3 = 9 and 9 + 12 = 21. 24 steps go past the wrap to the first frame.
  for (int i = 1; i <= 24; ++i) expected.push_back(i < 6 ? kRed : i < 9 ? kGreen : i < 21 ? kBlue : kRed);

  for (float scale : {1.0f, 0.0f, 3.0f}) {
    SCOPED_TRACE(scale);
    Time::SetTimeScale(scale);
    Picture pic = MakePicture();
    Promise<bool> loaded = pic.player->Play(ThreeColours(0));
    ASSERT_TRUE(loaded.IsResolved());
    EXPECT_TRUE(loaded.Value());
    EXPECT_TRUE(pic.player->IsPlaying());
    ASSERT_EQ(pic.player->FrameCount(), 3);
    EXPECT_EQ(Shown(*pic.image), kRed);
    const std::shared_ptr<Sprite> first = pic.image->sprite();

    std::vector<Rgba> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      Step();
      seen.push_back(Shown(*pic.image));
    }
    EXPECT_EQ(seen, expected);
    // Back on the first frame: the same sprite and texture as at load, nothing rebuilt.
    EXPECT_EQ(pic.image->sprite(), first);
    EXPECT_EQ(pic.image->sprite(), pic.player->FrameSprite(0));
    DestroyImmediate(pic.object);
  }
}

TEST_F(MediaGifPlayerTest, PlaysAsOftenAsTheFileOrTheOverrideSays) {
  struct Case {
    const char* name;
    std::optional<int> fileLoopCount;  // the looping block; none: play once
    std::optional<int> repeatOverride;
    int plays;  // -1: still playing after 100 plays
  };
  const std::vector<Case> cases = {
      {"no looping block", std::nullopt, std::nullopt, 1},
      {"loop count 2", 2, std::nullopt, 3},
      {"loop count 0 is forever", 0, std::nullopt, -1},
      {"override on a forever file", 0, 1, 2},
      {"override to forever", std::nullopt, GifAnimation::kLoopForever, -1},
      {"override to once", 3, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture pic = MakePicture();
    // An empty override leaves the count to the file. Both count repeats after the first play, so
    // a file count of 2 gives 3 plays and an override of 0 gives one.
    pic.player->repeatCount = c.repeatOverride;
    ASSERT_TRUE(pic.player->Play(TwoFrames(c.fileLoopCount)).Value());
    int starts = 1;
    int frames = 0;
    int previous = 0;
    while (pic.player->IsPlaying() && frames < 600) {
      Step();
      ++frames;
      // A new play shows as a return to frame 0 from another frame; the first play has no such
      // return, so starts begins at 1.
      if (pic.player->CurrentFrame() == 0 && previous != 0) ++starts;
      previous = pic.player->CurrentFrame();
    }
    if (c.plays < 0) {
      EXPECT_TRUE(pic.player->IsPlaying());
      // 600 frames are 100 plays of 6; the last of them completes the hundredth play and starts
      // number 101.
      EXPECT_EQ(starts, 101);
    } else {
      EXPECT_EQ(starts, c.plays);
      EXPECT_EQ(frames, 6 * c.plays);  // ends when the last frame's delay is over
      EXPECT_EQ(Shown(*pic.image), kGreen) << "the last frame stays";
      Step(10);
      EXPECT_EQ(Shown(*pic.image), kGreen);
    }
    DestroyImmediate(pic.object);
  }
}

TEST_F(MediaGifPlayerTest, StopHoldsTheFrameAndPlayStartsOver) {
  Picture pic = MakePicture();
  pic.player->Play(ThreeColours(0));
  // Seven frames are one into green. That spent frame must not count for the restart, which shows
  // red for five steps and turns green on the sixth.
  Step(7);
  ASSERT_EQ(Shown(*pic.image), kGreen);
  pic.player->Stop();
  EXPECT_FALSE(pic.player->IsPlaying());
  Step(60);
  EXPECT_EQ(Shown(*pic.image), kGreen);

  EXPECT_TRUE(pic.player->Play());
  EXPECT_EQ(Shown(*pic.image), kRed);
  Step(5);
  EXPECT_EQ(Shown(*pic.image), kRed) << "the first frame gets its whole delay again";
  Step();
  EXPECT_EQ(Shown(*pic.image), kGreen);
}

TEST_F(MediaGifPlayerTest, WithoutAutoplayTheFirstFrameWaitsForPlay) {
  Picture pic = MakePicture();
  pic.player->autoplay = false;
  EXPECT_FALSE(pic.player->Play()) << "nothing loaded yet";
  // Loading succeeds and shows the first frame even though nothing runs; the 30 idle frames are
  // not charged to red, which still gets its 6 frames after Play.
  ASSERT_TRUE(pic.player->Play(ThreeColours(0)).Value());
  EXPECT_FALSE(pic.player->IsPlaying());
  EXPECT_EQ(Shown(*pic.image), kRed);
  Step(30);
  EXPECT_EQ(Shown(*pic.image), kRed);
  EXPECT_TRUE(pic.player->Play());
  Step(6);
  EXPECT_EQ(Shown(*pic.image), kGreen);
}

TEST_F(MediaGifPlayerTest, TimeStandsStillWhileThePlayerIsDisabledOrInactive) {
  for (bool viaObject : {false, true}) {
    SCOPED_TRACE(viaObject ? "object inactive" : "component disabled");
    Picture pic = MakePicture();
    pic.player->Play(ThreeColours(0));
    Step(3);  // half-way through the red frame
    if (viaObject) {
      pic.object->SetActive(false);
    } else {
      pic.player->SetEnabled(false);
    }
    Step(100);
    EXPECT_EQ(Shown(*pic.image), kRed);
    if (viaObject) {
      pic.object->SetActive(true);
    } else {
      pic.player->SetEnabled(true);
    }
    // The 3 frames before the break are kept and the 100 during it are not made up: 2 more make 5,
    // still red, and the next makes 6.
    Step(2);
    EXPECT_EQ(Shown(*pic.image), kRed);
    Step();
    EXPECT_EQ(Shown(*pic.image), kGreen);
    DestroyImmediate(pic.object);
  }
}

TEST_F(MediaGifPlayerTest, DrawsIntoAReferencedImageOrARawImage) {
  Picture pic = MakePicture("holder");
  GameObject* other = GameObject::Create("other", nullptr, true);
  auto* target = other->AddComponent<Image>();
  pic.player->image = target;
  pic.player->Play(ThreeColours(0));
  EXPECT_EQ(Shown(*target), kRed);
  EXPECT_EQ(pic.image->sprite(), nullptr) << "the image beside it is left alone";

  GameObject* rawObject = GameObject::Create("raw", nullptr, true);
  auto* raw = rawObject->AddComponent<RawImage>();
  auto* rawPlayer = rawObject->AddComponent<GifPlayer>();
  rawPlayer->Play(ThreeColours(0));
  ASSERT_TRUE(raw->texture());
  EXPECT_EQ(raw->texture()->GetPixel(1, 1), kRed);
  Step(6);
  EXPECT_EQ(raw->texture()->GetPixel(1, 1), kGreen);
  // The RawImage is given the texture of the frame's sprite itself, not a copy of it.
  EXPECT_EQ(raw->texture(), rawPlayer->FrameSprite(1)->texture);
}

TEST_F(MediaGifPlayerTest, BadBytesFailTheLoadAndKeepThePictureAsItWas) {
  Bytes good = ThreeColours(0);
  // Cutting 12 bytes off the end damages the last frame only, yet the load must fail as a whole
  // and not play the two good frames before it.
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 12));
  GifLimits tiny;
  tiny.maxWidth = 1;
  struct Case {
    const char* name;
    Bytes bytes;
    GifLimits limits;
  };
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"not a GIF", {'G', 'I', 'F', '8', '9', 'a', 0, 1, 2, 3}, {}},
      {"cut inside a frame", truncated, {}},
      {"over the limits", good, tiny},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    Picture pic = MakePicture();
    pic.player->limits = c.limits;
    auto waited = std::make_shared<std::optional<bool>>();
    // Asked for before Play, so the promise has to be settled by a load that has not begun.
    pic.player->Loaded().Then([waited](bool ok) { *waited = ok; });
    Promise<bool> loaded = pic.player->Play(c.bytes);
    ASSERT_TRUE(loaded.IsResolved());
    EXPECT_FALSE(loaded.Value());
    EXPECT_EQ(*waited, std::optional<bool>(false)) << "Loaded() before the load is the load's promise";
    EXPECT_FALSE(pic.player->IsLoaded());
    EXPECT_FALSE(pic.player->IsPlaying());
    EXPECT_FALSE(pic.player->Play());
    EXPECT_EQ(pic.image->sprite(), nullptr);
    EXPECT_EQ(logs.Count(LogType::Warning, "GifPlayer 'banner'"), 1u);
    Step(10);
    DestroyImmediate(pic.object);
  }
}

TEST_F(MediaGifPlayerTest, TemplatesCarryTheAuthoredFields) {
  RegisterGifPlayer();
  auto doc = json::Parse(R"({"name": "Banner", "rect": true, "components": [{"type": "GifPlayer", "fields": {
      "autoplay": false, "url": "", "repeatCount": 2, "pixelsPerUnit": 50, "timeoutSeconds": 4}}]})");
  ASSERT_TRUE(doc);
  auto tpl = Templates::Build(*doc, "Banner");
  ASSERT_TRUE(tpl);
  GameObject* made = Instantiate(*tpl);
  auto* player = made->GetComponent<GifPlayer>();
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->autoplay);
  EXPECT_EQ(player->repeatCount, std::optional<int>(2));
  EXPECT_FLOAT_EQ(player->pixelsPerUnit, 50);
  EXPECT_DOUBLE_EQ(player->timeoutSeconds, 4);

  // A copy of a loaded player takes the settings, not the animation.
  auto* image = made->AddComponent<Image>();
  // The Image was added after the player, which still finds it for this load; the sprite takes
  // over the authored 50 pixels per unit.
  ASSERT_TRUE(player->Play(ThreeColours(0)).Value());
  EXPECT_FLOAT_EQ(image->sprite()->pixelsPerUnit, 50);
  GameObject* copy = Instantiate(*made);
  auto* copied = copy->GetComponent<GifPlayer>();
  EXPECT_FALSE(copied->IsLoaded());
  EXPECT_EQ(copied->repeatCount, std::optional<int>(2));
}

// --- downloads -----------------------------------------------------------------------------------

class Host : public Component {};

// The parameters are taken by value because they live on in the coroutine's frame, while
// references could dangle after the caller's statement ends. out stays empty until the promise
// settles, so a failed load, false, can be told from one still under way.
Task AwaitLoad(Ref<GifPlayer> player, std::string url, std::shared_ptr<std::optional<bool>> out) {
  Promise<bool> loading = player->Play(url);
  bool ok = co_await loading;
  *out = ok;
}

class MediaGifPlayerDownloadTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    bgtest::StandinTest::SetUp();
    InstallHttpPump(engine);
    host = GameObject::Create("host")->AddComponent<Host>();
    pic = MakePicture();
  }
  void TearDown() override {
    bgtest::StandinTest::TearDown();
    Log::SetEchoToStderr(true);
  }
  void StepFrame() override { engine.Step(); }

  void Serve(const std::string& path, int status, const Bytes& body) {
    // A string holds zero bytes as well, so the GIF survives the conversion; the handler captures
    // its own copy because it runs after Serve has returned.
    std::string text(body.begin(), body.end());
    Backend().On("GET", path, [status, text](const standin::Request&, standin::State&) {
      return standin::Reply::Text(status, text, "image/gif");
    });
  }

  // Members are destroyed in reverse order, so engine goes before logs, which is still there for
  // messages from the engine's end.
  LogCapture logs;
  Engine engine;
  Host* host = nullptr;
  Picture pic;
};

TEST_F(MediaGifPlayerDownloadTest, ATaskAwaitsTheDownloadAndThePictureStartsPlaying) {
  Serve("/media/banner.gif", 200, ThreeColours(0));
  auto result = std::make_shared<std::optional<bool>>();
  StartTask(*host, AwaitLoad(Ref<GifPlayer>(pic.player), Url("/media/banner.gif"), result));
  EXPECT_TRUE(pic.player->IsLoading());
  ASSERT_TRUE(PumpUntil([&] { return result->has_value(); }));
  EXPECT_TRUE(**result);
  EXPECT_FALSE(pic.player->IsLoading());
  EXPECT_TRUE(pic.player->IsPlaying());
  EXPECT_EQ(Shown(*pic.image), kRed);
  // The time spent waiting for the reply counts for nothing: red gets its full 6 frames from the
  // moment the load settles.
  engine.Step(5);
  EXPECT_EQ(Shown(*pic.image), kRed);
  engine.Step();
  EXPECT_EQ(Shown(*pic.image), kGreen) << "timed from the frame the reply arrived in";
  ASSERT_EQ(Backend().RequestsTo("/media/banner.gif").size(), 1u);
  EXPECT_EQ(Backend().RequestsTo("/media/banner.gif")[0].method, "GET");
}

TEST_F(MediaGifPlayerDownloadTest, FailedDownloadsSettleFalseAndLogTheAddressWithoutItsQuery) {
  Serve("/media/missing.gif", 404, {'n', 'o'});
  Serve("/media/text.gif", 200, {'h', 'e', 'l', 'l', 'o'});
  bgtest::RefusingPort refusing;
  // Four ways to fail: an error status, a good status with a body that is no GIF, a refused
  // connection and an empty address. All go through the same player, so a failure must leave it
  // able to try again.
  const std::vector<std::string> urls = {Url("/media/missing.gif?token=s3cret"), Url("/media/text.gif"),
                                         refusing.Url("/x.gif"), ""};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    logs.Clear();
    auto result = std::make_shared<std::optional<bool>>();
    StartTask(*host, AwaitLoad(Ref<GifPlayer>(pic.player), url, result));
    ASSERT_TRUE(PumpUntil([&] { return result->has_value(); }));
    EXPECT_FALSE(**result);
    EXPECT_FALSE(pic.player->IsLoading());
    EXPECT_FALSE(pic.player->IsLoaded());
    EXPECT_EQ(pic.image->sprite(), nullptr);
    EXPECT_EQ(logs.Count(LogType::Warning, "GifPlayer"), 1u);
    EXPECT_FALSE(logs.Contains("s3cret"));
  }
}

TEST_F(MediaGifPlayerDownloadTest, ANewerLoadOrTheDeathOfThePlayerEndsTheOlderDownload) {
  standin::FaultStep hang;
  hang.hang = true;
  Backend().SetFault("/media/slow.gif", hang);
  Serve("/media/slow.gif", 200, ThreeColours(0));
  Serve("/media/fast.gif", 200, TwoFrames(0));

  Promise<bool> slow = pic.player->Play(Url("/media/slow.gif"));
  // Waits until the server holds the request, so that the second Play meets a transfer already
  // under way and not one still to be sent.
  ASSERT_TRUE(PumpUntil([&] { return Backend().Hanging() == 1; }));
  Promise<bool> fast = pic.player->Play(Url("/media/fast.gif"));
  ASSERT_TRUE(slow.IsResolved()) << "a superseded load settles at once";
  EXPECT_FALSE(slow.Value());
  ASSERT_TRUE(PumpUntil([&] { return !fast.IsPending(); }));
  EXPECT_TRUE(fast.Value());
  Backend().ReleaseAll();
  PumpFrames(5);
  EXPECT_EQ(pic.player->FrameCount(), 2) << "the released older reply is not applied";

  Promise<bool> dying = pic.player->Play(Url("/media/slow.gif"));
  ASSERT_TRUE(PumpUntil([&] { return Backend().Hanging() == 1; }));
  // Destroy takes effect with the next frame, hence the step before the checks. The promise still
  // settles, with false, so a task waiting on it is not left hanging.
  Destroy(pic.object);
  StepFrame();
  ASSERT_TRUE(dying.IsResolved());
  EXPECT_FALSE(dying.Value());
  EXPECT_EQ(Http().InFlight(), 0u) << "the transfer was abandoned";
  // Releases the server's held reply after the player is gone and runs some frames, so that a late
  // use of it would show up here.
  Backend().ReleaseAll();
  PumpFrames(3);
}

TEST_F(MediaGifPlayerDownloadTest, AnAuthoredAddressLoadsWhenThePlayerStarts) {
  Serve("/media/start.gif", 200, TwoFrames(std::nullopt));
  Picture later = MakePicture("later");
  later.player->url = Url("/media/start.gif");
  // Taken before the first frame, the promise belongs to the load that Start will make; PumpUntil
  // stops once it has settled, so the file, which plays only once, is still on red.
  Promise<bool> loaded = later.player->Loaded();
  EXPECT_FALSE(later.player->IsLoading()) << "nothing before Start";
  ASSERT_TRUE(PumpUntil([&] { return !loaded.IsPending(); }));
  EXPECT_TRUE(loaded.Value());
  EXPECT_EQ(Shown(*later.image), kRed);
}

}  // namespace
}  // namespace platform
