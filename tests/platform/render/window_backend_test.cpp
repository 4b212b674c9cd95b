// The window backend under SDL's offscreen video driver: a hidden window and a software renderer,
// so the test needs no display.
#include "platform/render/sdl_window_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/render_fixtures.h"
#include "platform/system/screen.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

using rendertest::MaterialOf;
using rendertest::Near;
using rendertest::Quad;

// Creates a new hidden 90 by 160 window for each test and reads frames back from it. Member order
// matters: the process state is declared first, so it is set up before the log capture and the
// backend and torn down after them.
class RenderWindowTest : public ::testing::Test {
 protected:
  testsupport::FreshProcessState fresh;
  void SetUp() override {
    Log::SetEchoToStderr(false);
    // Must come before Create, because SDL chooses its video driver when the video subsystem
    // starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    WindowOptions o;
    o.designWidth = 90;
    o.designHeight = 160;
    o.software = true;
    o.hidden = true;
    backend = SdlWindowBackend::Create(o);
    // Skipping here prevents the test body from running, but TearDown still runs. Resetting an
    // empty backend is harmless, and the log echo is restored either way.
    if (!backend) GTEST_SKIP() << "no offscreen video driver";
    backend->SetCaptureFrames(true);
  }
  void TearDown() override {
    backend.reset();
    Log::SetEchoToStderr(true);
  }
  // Draws the items in list order as one complete frame and returns its pixels. It uses
  // EXPECT_TRUE because the ASSERT macros return without a value and so do not compile in a
  // function that returns a Texture.
  Texture Frame(const std::vector<DrawItem>& items, Color clear = Color::white) {
    backend->BeginFrame(clear);
    for (const auto& i : items) backend->Draw(i);
    backend->EndFrame();
    Texture shot;
    EXPECT_TRUE(backend->Screenshot(shot));
    return shot;
  }
  LogCapture logs;
  std::unique_ptr<SdlWindowBackend> backend;
};

TEST_F(RenderWindowTest, WindowTakesTheDesignSizeAndDrawsWithYUp) {
  EXPECT_EQ(backend->Width(), 90);
  EXPECT_EQ(backend->Height(), 160);
  // The size is also published through the static Screen, which the test reads without going
  // through the backend.
  EXPECT_EQ(Screen::Width(), 90);
  EXPECT_EQ(Screen::Height(), 160);
  Texture f = Frame({Quad({0, 0, 30, 20}, Color::red)});
  // The quad sits at y 0 to 20. Red near y = 5 and white near y = 150 show that y grows upwards,
  // unlike SDL's own window coordinates.
  EXPECT_TRUE(Near(f.GetPixel(5, 5), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(5, 150), {255, 255, 255, 255}));
}

TEST_F(RenderWindowTest, AlphaClipAndTexturesUploadOncePerVersion) {
  auto tex = std::make_shared<Texture>(4, 4, Rgba{0, 0, 255, 255});
  DrawItem clipped = Quad({0, 0, 90, 160}, Color::white, tex);
  clipped.clip = Rect{10, 10, 20, 20};
  DrawItem faded = Quad({50, 50, 20, 20}, Color::black);
  faded.alpha = 0.5f;
  Texture f = Frame({clipped, faded});
  EXPECT_TRUE(Near(f.GetPixel(15, 15), {0, 0, 255, 255}, 3));
  // Column 40 is within the quad but past the clip, which ends at 10 + 20 = 30.
  EXPECT_TRUE(Near(f.GetPixel(40, 15), {255, 255, 255, 255}, 3));
  EXPECT_TRUE(Near(f.GetPixel(60, 60), {128, 128, 128, 255}, 3));
  // Two items were drawn, but the faded quad has no texture and adds no upload.
  EXPECT_EQ(backend->Uploads(), 1u);
  Frame({clipped});
  EXPECT_EQ(backend->Uploads(), 1u) << "same version, no upload";
  // Changing a pixel gives the texture a new version, so the next frame has to send it again.
  tex->SetPixel(0, 0, {255, 0, 0, 255});
  Frame({clipped});
  EXPECT_EQ(backend->Uploads(), 2u);
  // The draw item and the local pointer both own the texture, so both must let go before it dies.
  // The empty frame that follows gives the backend a chance to notice.
  clipped.texture.reset();
  tex.reset();
  Frame({});
  EXPECT_EQ(backend->UploadedTextures(), 0u) << "uploads of dead textures are dropped";
}

TEST_F(RenderWindowTest, ShaderKindsLookLikeTheSoftwareRenderer) {
  auto red = std::make_shared<Texture>(8, 8, Rgba{255, 0, 0, 255});
  Texture grey = Frame({Quad({0, 0, 90, 160}, Color::white, red, MaterialOf(ShaderKind::Greyscale))});
  EXPECT_TRUE(Near(grey.GetPixel(45, 80), {76, 76, 76, 255}, 3));

  auto hole = MaterialOf(ShaderKind::HoleCover);
  hole->SetVector("_Center", {45, 80, 0, 0});
  hole->SetFloat("_Radius", 20);
  Texture cover = Frame({Quad({0, 0, 90, 160}, Color{0, 0, 0, 0.5f}, nullptr, hole)});
  EXPECT_TRUE(Near(cover.GetPixel(45, 80), {255, 255, 255, 255}, 3));
  // Pixel (5, 5) is about 85 from the hole's centre, well outside the radius of 20, so the
  // half-transparent cover leaves 128.
  EXPECT_TRUE(Near(cover.GetPixel(5, 5), {128, 128, 128, 255}, 3));

  auto blue = std::make_shared<Texture>(8, 8, Rgba{0, 0, 200, 255});
  auto flow = MaterialOf(ShaderKind::BubbleFlow);
  flow->SetFloat("_Flow", 0.5f);
  Texture lit = Frame({Quad({0, 0, 90, 160}, Color::white, blue, flow)});
  // The sprite has no red, so red at the centre comes from the band, and its near absence in the
  // corner shows that the band is narrow.
  EXPECT_GT(lit.GetPixel(45, 80).r, 100);
  EXPECT_LT(lit.GetPixel(2, 2).r, 10);

  auto particle = MaterialOf(ShaderKind::ParticleTextured);
  particle->SetTexture("_MainTex", std::make_shared<Texture>(2, 2, Rgba{0, 255, 0, 255}));
  Texture p = Frame({Quad({0, 0, 90, 160}, Color::white, red, particle)});
  EXPECT_TRUE(Near(p.GetPixel(45, 80), {0, 255, 0, 255}, 3));
}

TEST_F(RenderWindowTest, PumpedEventsReachInput) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  // SDL counts y from the top of the window: 150 in a height of 160 becomes 160 - 150 = 10 from
  // the bottom.
  e.button.y = 150;
  SDL_PushEvent(&e);
  // The order matters: the pump takes the event off SDL's queue, and Input::BeginFrame then makes
  // it part of the frame that is queried.
  backend->PumpEvents();
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 10));
}

}  // namespace
}  // namespace platform
