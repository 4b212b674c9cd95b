/*
 * Drives the remote picture loader, the cache path helper and the download helper against a local
 * back-end and a temporary data folder. A test registers a reply, starts a load, then pumps frames
 * until its finish action runs, since a download's result arrives in a later frame. What happened
 * is then read from the hit counter, the files below the cache root, the captured log and the
 * sprite on the image. The cases follow one address through its possible sources: memory, cache
 * file, network, and the ways a download can end without a picture.
 */
#include "frame/net/download_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "frame/net/net_support.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_templates.h"
#include "support/temp_dir.h"

namespace {

using frame::PathUtils;
using frame::RemoteImageLoader;
using frame::WebUtils;
using platform::LogType;
using standin::Reply;
namespace fs = std::filesystem;

// Encodes a real picture, because the loader decodes what it gets. The width of 2 is checked again
// on the finished sprite, which shows that these very bytes made the trip. The encoding must
// succeed, as its value is taken without a test.
std::string PngBytes() {
  platform::Texture texture(2, 3, platform::Rgba{200, 10, 10, 255});
  auto png = platform::EncodePng(texture);
  const auto& bytes = png.Value();
  return std::string(bytes.begin(), bytes.end());
}

// Shared set-up for the suites below: the cache root lies under the test's own data folder, so one
// test's files can't satisfy another test's lookup.
class DownloadCacheFixture : public nettest::NetTest {
 protected:
  void SetUp() override {
    nettest::NetTest::SetUp();
    platform::Files::SetPersistentDataPath(DataDir());
    // Set before each test, so a case that scales the timeout can count on 30 s whatever value an
    // earlier one left.
    WebUtils::SetDownloadTimeout(30);
  }

  // Serves `path` with a counter of hits.
  std::shared_ptr<std::atomic<int>> ServeBytes(const std::string& path, std::string body, int status = 200,
                                               std::string type = "image/png") {
    // The handler and the test share ownership, so the counter stays valid for whichever of them
    // lives longer. It is atomic so that the handler may run on another thread than the test.
    auto hits = std::make_shared<std::atomic<int>>(0);
    // The reply parts are captured by value because the handler is called long after this
    // function's parameters are gone.
    Backend().On("GET", path, [hits, body, status, type](const standin::Request&, standin::State&) {
      ++*hits;
      return Reply::Text(status, body, type);
    });
    return hits;
  }
  platform::Image* NewImage(const char* name) {
    return platform::GameObject::Create(name, nullptr, true)->AddComponent<platform::Image>();
  }
  // Files below the cache root with their sizes and write times.
  std::vector<std::pair<std::string, fs::file_time_type>> CacheFiles() {
    std::vector<std::pair<std::string, fs::file_time_type>> out;
    // A root that was never created counts as an empty cache; the directory iterator would throw
    // on a missing folder.
    if (!fs::exists(PathUtils::persistentPath())) return out;
    for (const auto& e : fs::recursive_directory_iterator(PathUtils::persistentPath())) {
      // Folders are skipped, so an empty suffix folder still gives an empty list. The write time
      // is kept so that comparing two lists shows a rewrite as well as a new file. The order is
      // the iterator's own, which matters once a list has more than one entry.
      if (e.is_regular_file()) out.emplace_back(e.path().string(), e.last_write_time());
    }
    return out;
  }
};

// Empty subclasses give each subject its own suite name while the set-up stays the same.
class RemoteImageLoaderTest : public DownloadCacheFixture {};
class PathUtilsTest : public DownloadCacheFixture {};
class WebUtilsTest : public DownloadCacheFixture {};

// The second call finds a download of the same address under way and joins it: its own finish
// action runs at once, before there is a picture, while the first caller's action waits for the
// download. So the order is "second", then "first", with a single hit for both images.
TEST_F(RemoteImageLoaderTest, TwoCallsShareOneDownloadAndLaterCallsComeFromMemory) {
  auto hits = ServeBytes("/cdn/icon.png", PngBytes());
  // The query belongs to the address the loader knows the picture by, yet the file must still land
  // in the "png" folder.
  std::string url = Url("/cdn/icon.png?v=2");
  platform::Image* a = NewImage("a");
  platform::Image* b = NewImage("b");
  std::vector<std::string> order;
  RemoteImageLoader::SetImage(url, a, RemoteImageLoader::kDefaultPrefix, [&] {
    order.push_back("first");
    EXPECT_TRUE(a->sprite() && b->sprite()) << "the first finish runs after the pictures are set";
  });
  RemoteImageLoader::SetImage(url, b, RemoteImageLoader::kDefaultPrefix, [&] { order.push_back("second"); });
  EXPECT_EQ(order, std::vector<std::string>{"second"});
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(*hits, 1);
  EXPECT_EQ(a->sprite(), b->sprite());
  EXPECT_EQ(a->sprite()->size().x, 2);
  EXPECT_TRUE(fs::exists(PathUtils::GetSavePath(url)));
  EXPECT_EQ(PathUtils::GetSavePath(url).parent_path().filename(), "png");

  platform::Image* c = NewImage("c");
  bool third = false;
  RemoteImageLoader::SetImage(url, c, RemoteImageLoader::kDefaultPrefix, [&] { third = true; });
  // No frame has been pumped since the call, so the picture must have come from memory.
  EXPECT_TRUE(third);
  EXPECT_EQ(c->sprite(), a->sprite());
  // Gives a stray request time to reach the back-end before the hits are read again.
  PumpFrames(3);
  EXPECT_EQ(*hits, 1);
}

// The first load passes no image, which is allowed and simply fills the cache. After the reset the
// picture must come from that file, without a second hit.
TEST_F(RemoteImageLoaderTest, ANewProcessReadsTheCacheFileAndWritesNothing) {
  auto hits = ServeBytes("/cdn/pic.png", PngBytes());
  std::string url = Url("/cdn/pic.png");
  bool done = false;
  RemoteImageLoader::SetImage(url, nullptr, RemoteImageLoader::kDefaultPrefix, [&] { done = true; });
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  auto before = CacheFiles();
  ASSERT_EQ(before.size(), 1u);

  RemoteImageLoader::Reset();  // fresh statics, same folder
  platform::Image* img = NewImage("img");
  done = false;
  RemoteImageLoader::SetImage(url, img, RemoteImageLoader::kDefaultPrefix, [&] { done = true; });
  EXPECT_FALSE(done) << "a cached file's result still comes in a later frame";
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_TRUE(img->sprite());
  EXPECT_EQ(*hits, 1);
  // Compares path and write time, so even rewriting the same bytes would fail.
  EXPECT_EQ(CacheFiles(), before);
}

// The finish action runs after a failure too, so callers must look at the sprite to learn the
// result. The fault applies once; the second request reaches the normal handler.
TEST_F(RemoteImageLoaderTest, AFailedDownloadChangesNothingAndTheNextCallRetries) {
  auto hits = ServeBytes("/cdn/flaky.png", PngBytes());
  standin::FaultStep down;
  down.times = 1;
  down.status = 503;
  Backend().SetFault("/cdn/flaky.png", down);
  std::string url = Url("/cdn/flaky.png");
  platform::Image* img = NewImage("img");
  bool done = false;
  RemoteImageLoader::SetImage(url, img, RemoteImageLoader::kDefaultPrefix, [&] { done = true; });
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_FALSE(img->sprite());
  // An entry left here would make the next call join a download that has already ended, and the
  // picture would never arrive.
  EXPECT_EQ(RemoteImageLoader::WaitingCount(url), 0u);
  EXPECT_TRUE(CacheFiles().empty());
  EXPECT_EQ(logs.Count(LogType::Error, url), 1u);

  done = false;
  RemoteImageLoader::SetImage(url, img, RemoteImageLoader::kDefaultPrefix, [&] { done = true; });
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_TRUE(img->sprite());
  // Read from the back-end's own record, which also holds the request answered by the fault: one
  // 503 and one good reply make 2.
  EXPECT_EQ(Backend().RequestsTo("/cdn/flaky.png").size(), 2u);
  (void)hits;
}

// The status is 200, so the refusal has to come from the content rather than from the status.
TEST_F(RemoteImageLoaderTest, AnHtmlPageWith200IsNotAPictureAndIsNotCached) {
  ServeBytes("/cdn/portal.png", "<html>please log in</html>", 200, "text/html");
  std::string url = Url("/cdn/portal.png");
  platform::Image* img = NewImage("img");
  bool done = false;
  RemoteImageLoader::SetImage(url, img, RemoteImageLoader::kDefaultPrefix, [&] { done = true; });
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_FALSE(img->sprite());
  EXPECT_TRUE(CacheFiles().empty());
  EXPECT_GE(logs.Count(LogType::Error, url), 1u);
}

TEST_F(RemoteImageLoaderTest, ACachedFileThatNoLongerDecodesIsFetchedAgain) {
  auto hits = ServeBytes("/cdn/cut.png", PngBytes());
  std::string url = Url("/cdn/cut.png");
  // Plants a file at the exact path the loader will look up. It starts like a PNG but holds no
  // picture, so finding the file isn't enough: decoding it has to fail before the download starts.
  ASSERT_TRUE(platform::Files::WriteText(PathUtils::GetSavePath(url), "\x89PNG truncated"));
  platform::Image* img = NewImage("img");
  bool done = false;
  RemoteImageLoader::SetImage(url, img, RemoteImageLoader::kDefaultPrefix, [&] { done = true; });
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_TRUE(img->sprite());
  EXPECT_EQ(*hits, 1);
  auto cached = platform::Files::ReadBytes(PathUtils::GetSavePath(url));
  ASSERT_TRUE(cached);
  // The bad file must have been replaced; otherwise every new process would download the picture
  // again.
  EXPECT_TRUE(platform::DecodeImage(*cached).Ok());
}

TEST_F(RemoteImageLoaderTest, ADownloadThatHangsTimesOutAndClearsItsList) {
  standin::FaultStep hang;
  hang.hang = true;
  Backend().SetFault("/cdn/slow.png", hang);
  Http().Settings().timeoutScale = 0.01;  // the 30 s default becomes 0.3 s
  std::string url = Url("/cdn/slow.png");
  bool done = false;
  RemoteImageLoader::SetImage(url, NewImage("img"), RemoteImageLoader::kDefaultPrefix, [&] { done = true; });
  // The entry exists as soon as the call returns, before any frame is pumped; this gives the later
  // check for 0 its meaning.
  EXPECT_EQ(RemoteImageLoader::WaitingCount(url), 1u);
  ASSERT_TRUE(PumpUntil([&] { return done; }, std::chrono::seconds(5)));
  EXPECT_EQ(RemoteImageLoader::WaitingCount(url), 0u);
  EXPECT_TRUE(logs.Contains(platform::http_errors::kTimeout));
  // Lets go of the request the back-end is still holding, as the client's timeout doesn't end it
  // on that side.
  Backend().ReleaseAll();
}

TEST_F(RemoteImageLoaderTest, ADownloadEndedByItsHostGoingAwayClearsItsList) {
  standin::FaultStep hang;
  hang.hang = true;
  Backend().SetFault("/cdn/stuck.png", hang);
  std::string url = Url("/cdn/stuck.png");
  // A null finish action is accepted, so the test has to watch the back-end instead of a flag.
  RemoteImageLoader::SetImage(url, NewImage("img"), RemoteImageLoader::kDefaultPrefix, nullptr);
  // Waits until the request is really held there, so that the host is destroyed in the middle of a
  // download and not before it began.
  ASSERT_TRUE(PumpUntil([&] { return Backend().Hanging() >= 1; }));
  // Destroying the object ends its running task within this call. The waiting list must be cleared
  // by that ending itself, since no frame is pumped before the check.
  platform::DestroyImmediate(&WebUtils::Instance().gameObject());
  EXPECT_EQ(RemoteImageLoader::WaitingCount(url), 0u);
  // The fault has to go before the second load, or that request would hang as well.
  Backend().ClearFaults();
  Backend().ReleaseAll();
  ServeBytes("/cdn/stuck.png", PngBytes());
  platform::Image* img = NewImage("again");
  bool done = false;
  RemoteImageLoader::SetImage(url, img, RemoteImageLoader::kDefaultPrefix, [&] { done = true; });
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_TRUE(img->sprite());
}

// The text after an address's last dot names the folder only when it is a short plain word. For
// "/noext" that text is "com/noext" and for "x./tmp/evil" it is "/tmp/evil", both with slashes;
// "x..." leaves nothing, "abcdefghijk" has 11 letters and "ab_c" an underscore. These fall back to
// "bin", so no part of an address can lead out of the root.
TEST_F(PathUtilsTest, SuffixesPickOnlySafeFoldersUnderTheCacheRoot) {
  struct Case {
    std::string url;
    std::string suffix;
  };
  for (const Case& c :
       {Case{"https://cdn.example.com/icon.png?v=2", "png"}, Case{"https://cdn.example.com/clip.ogg", "ogg"},
        Case{"https://cdn.example.com/pic.webp", "webp"}, Case{"https://cdn.example.com/noext", "bin"},
        Case{"https://cdn.example.com/x./../../../../tmp/evil", "bin"},
        Case{"https://cdn.example.com/x./tmp/evil", "bin"}, Case{"https://cdn.example.com/x...", "bin"},
        Case{"https://cdn.example.com/a.abcdefghijk", "bin"},
        Case{"https://cdn.example.com/a.ab_c", "bin"}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(PathUtils::GetSuffix(c.url), c.suffix);
    fs::path path = PathUtils::GetSavePath(c.url);
    EXPECT_EQ(path.parent_path(), PathUtils::persistentPath() / c.suffix);
    // Nothing else here makes folders, so asking for a path creates its parent as a side effect.
    EXPECT_TRUE(fs::is_directory(path.parent_path()));
  }
}

// Runs the whole load for such an address, not just the path helper. The text after the last dot
// is "/outside", so the file belongs in "bin".
TEST_F(RemoteImageLoaderTest, AHostileAddressIsCachedInsideTheRoot) {
  ServeBytes("/*", PngBytes());  // the client may normalise the dot segments away
  std::string url = Url("/cdn/x./../../../../outside");
  bool done = false;
  RemoteImageLoader::SetImage(url, nullptr, RemoteImageLoader::kDefaultPrefix, [&] { done = true; });
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  auto files = CacheFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(fs::path(files[0].first).parent_path(), PathUtils::persistentPath() / "bin");
  EXPECT_FALSE(fs::exists(DataDir().parent_path() / "outside"));
}

// Pins exact numbers, because a hash that merely agrees with itself within one run could still
// change between builds. The third value shows that results can be negative.
TEST(PathUtilsHashTest, HashIsStableAcrossRuns) {
  EXPECT_EQ(PathUtils::Hash(""), 371857150);
  EXPECT_EQ(PathUtils::Hash("a"), 372029373);
  EXPECT_EQ(PathUtils::Hash("https://cdn.example.com/icon.png?v=2"), -242646106);
}

// Asking whether a file exists makes its suffix folder even when the answer is no, so a folder's
// presence says nothing about cached content.
TEST_F(WebUtilsTest, IsExistsOfANewAddressLeavesAnEmptyFolder) {
  EXPECT_FALSE(WebUtils::isExists("https://cdn.example.com/new.gif"));
  EXPECT_TRUE(fs::is_directory(PathUtils::persistentPath() / "gif"));
  EXPECT_TRUE(CacheFiles().empty());
}

// The given suffix is joined to the address to form the cache name, which is why the path is
// looked up with ".txt" added. A null text means failure.
TEST_F(WebUtilsTest, LoadFileReportsProgressCachesAndReportsFailures) {
  auto hits = ServeBytes("/cdn/lang", "hello", 200, "text/plain");
  std::optional<std::string> text;
  int calls = 0;
  float lastProgress = -1;
  WebUtils::LoadFile(
      Url("/cdn/lang"), ".txt",
      [&](const std::optional<std::string>& t) {
        ++calls;
        text = t;
      },
      [&](float p) { lastProgress = p; });
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(lastProgress, 1.0f);
  EXPECT_TRUE(fs::exists(PathUtils::GetSavePath(Url("/cdn/lang") + ".txt")));

  // Cleared so that the wait below ends on the second load's callback and not on the first one's.
  calls = 0;
  WebUtils::LoadFile(
      Url("/cdn/lang"), ".txt",
      [&](const std::optional<std::string>& t) {
        ++calls;
        text = t;
      },
      nullptr);
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(*hits, 1) << "the second load reads the cache";

  bgtest::RefusingPort refusing;
  calls = 0;
  // A value that neither outcome produces, so the null text below must have been set by this load.
  text = "unset";
  WebUtils::LoadFile(
      refusing.Url("/x"), ".txt",
      [&](const std::optional<std::string>& t) {
        ++calls;
        text = t;
      },
      nullptr);
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(text, std::nullopt);
  EXPECT_EQ(logs.Count(LogType::Error, refusing.Url("/x")), 1u);
}

}  // namespace

TEST_F(RemoteImageLoaderTest, ChildImageTakesTheLastMatchOfASheetAndMissingSheetsLog) {
  testsupport::ScopedTempDir assets;
  platform::Files::SetAssetsPath(assets.path());
  // Drops resources loaded under a former assets path, which could otherwise answer for the same
  // names.
  platform::Resources::ClearCache();
  platform::RegisterUiComponents();  // the sheet loader
  assets.Write("icons/pic.sprite.json", R"({"shape": "rect", "size": [64, 32], "fill": "#FFFFFF"})");
  assets.Write("icons/sheet.json", R"({"image": "pic.sprite.json", "sprites": [
      {"name": "coin", "rect": [0, 0, 16, 16]}, {"name": "gem", "rect": [16, 0, 16, 16]},
      {"name": "coin", "rect": [32, 0, 16, 16]}]})");
  platform::Image* img = NewImage("icon");
  // Two sprites are called "coin", at x = 0 and x = 32. The last one wins, hence the 32 below.
  RemoteImageLoader::SetChildImage(img, "icons/sheet", "coin");
  ASSERT_NE(img->sprite(), nullptr);
  EXPECT_EQ(img->sprite()->rect.x, 32.0f);
  // Starts a fresh capture, so the count covers the missing sheet alone.
  platform::LogCapture capture;
  RemoteImageLoader::SetChildImage(img, "icons/none", "coin");
  EXPECT_EQ(capture.Count(platform::LogType::Error, "icons/none"), 1u);
  // A failed lookup leaves the former sprite in place instead of clearing it.
  EXPECT_EQ(img->sprite()->rect.x, 32.0f);
  platform::Resources::ClearCache();
}
