/*
 * Runs a heap of circles in Box2D and paints it with SDL's software renderer, giving timings to
 * set beside the platform's own. The constructor builds and settles the heap first and then
 * prepares the drawing resources, so the physics calls work even where the drawing setup gave up
 * early. Draw reads the body positions left by the last Step and uses the textures made in the
 * constructor, so Ok must be true before it is called. Positions are given in board units with the
 * origin at the centre and y upwards, and are converted to metres for Box2D and to pixels for SDL.
 */
#include "reference_loop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace benchref {
namespace {

// Board units: the game's 1080 x 1920 design canvas; Box2D metres are 192 of them.
constexpr float kUnitsPerMetre = 192.0f;
constexpr float kBubbleRadius = 63.0f;
constexpr float kScreenScale = 0.5f;  // 540 pixels over the 1080-unit board

std::string AssetPath(const char* rel) {
  // The environment variable takes precedence over the path compiled in, so a built binary can be
  // pointed at another source tree.
  const char* env = std::getenv("BG_SOURCE_DIR");
  return std::string(env ? env : BG_SOURCE_DIR) + "/assets/" + rel;
}

// A panel image: a vertical gradient with transparent rounded corners.
SDL_Surface* MakePanel(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  const float radius = static_cast<float>(h) * 0.25f;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      // The pixel centre is clamped to the rectangle inset by the radius, so the distance d is
      // zero inside it and grows towards the rim. For a 128 x 64 panel the radius is 16: pixel (0,
      // 0) has d of about 21.9 and becomes transparent, while (0, 32) on the straight edge has d =
      // 15.5 and stays opaque.
      float cx = std::fmin(std::fmax(static_cast<float>(x) + 0.5f, radius), static_cast<float>(w) - radius);
      float cy = std::fmin(std::fmax(static_cast<float>(y) + 0.5f, radius), static_cast<float>(h) - radius);
      float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      // The half-pixel offset turns the cut-off into a ramp one pixel wide, which smooths the
      // corners.
      float a = std::fmin(std::fmax(radius - d + 0.5f, 0.0f), 1.0f);
      float k = 0.75f + 0.25f * static_cast<float>(y) / static_cast<float>(h);
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(r * k), static_cast<Uint8>(g * k),
                           static_cast<Uint8>(b * k), static_cast<Uint8>(a * 255));
    }
  }
  return s;
}

}  // namespace

// Owns the SDL objects and the font. The body pointers belong to the world, which frees them
// itself.
struct ReferenceLoop::State {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> bodies;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_Font* font = nullptr;
  std::vector<SDL_Texture*> bubbleTextures;
  SDL_Texture* background = nullptr;
  std::vector<SDL_Texture*> panels;
  std::vector<SDL_Texture*> texts;
  std::vector<SDL_Rect> textRects;
  bool ok = false;

  // Textures go before their renderer, because destroying the renderer would free them too, and
  // the renderer goes before the surface it draws into. The null checks cover a constructor that
  // returned early.
  ~State() {
    for (SDL_Texture* t : bubbleTextures) SDL_DestroyTexture(t);
    for (SDL_Texture* t : panels) SDL_DestroyTexture(t);
    for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
    if (background) SDL_DestroyTexture(background);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (font) TTF_CloseFont(font);
  }

  void AddWall(float x, float y, float w, float h) {
    b2BodyDef def;
    def.position.Set(x / kUnitsPerMetre, y / kUnitsPerMetre);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half extents, while w and h are full sizes. The floor at y = -760 with height
    // 100 thus has its top at -710.
    box.SetAsBox(w * 0.5f / kUnitsPerMetre, h * 0.5f / kUnitsPerMetre);
    body->CreateFixture(&box, 0.0f);
  }

  void AddBubble(float x, float y) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.position.Set(x / kUnitsPerMetre, y / kUnitsPerMetre);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kBubbleRadius / kUnitsPerMetre;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.friction = 0.2f;
    fd.density = 1.0f;
    body->CreateFixture(&fd);
    b2MassData mass;
    body->GetMassData(&mass);
    // Set after the fixture is created, since CreateFixture computes the mass from density: a
    // radius of 63 / 192 = 0.328 m would give about 0.34 kg.
    mass.mass = 1.0f;  // 1 kg whatever the size
    body->SetMassData(&mass);
    bodies.push_back(body);
  }
};

ReferenceLoop::ReferenceLoop(int bubbles, int settleSteps) : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.AddWall(0, -760, 1200, 100);
  s.AddWall(-590, 0, 100, 1900);
  s.AddWall(590, 0, 100, 1900);
  // Columns are 130 units apart, 4 more than a bubble's diameter, and odd rows shift by 40. Bubble
  // 0 starts at (-455, -640) and bubble 8 at (-415, -505).
  for (int i = 0; i < bubbles; ++i)
    s.AddBubble(static_cast<float>(i % 8) * 130.0f - 455 + static_cast<float>(i / 8 % 2) * 40.0f,
                -640 + static_cast<float>(i / 8) * 135.0f);
  for (int i = 0; i < settleSteps; ++i) Step();

  // Every early return from here on leaves `ok` false. The font library is initialised only if
  // nothing has done so yet.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
  s.target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s.target) return;
  s.renderer = SDL_CreateSoftwareRenderer(s.target);
  if (!s.renderer) return;
  for (int k = 0; k < 5; ++k) {
    std::string path = AssetPath(("board/bubble_" + std::to_string(k) + ".png").c_str());
    SDL_Surface* img = IMG_Load(path.c_str());
    if (!img) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(s.renderer, img);
    SDL_FreeSurface(img);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    s.bubbleTextures.push_back(t);
  }
  SDL_Surface* bg = MakePanel(270, 480, 120, 180, 240);
  s.background = SDL_CreateTextureFromSurface(s.renderer, bg);
  SDL_FreeSurface(bg);
  // With blending off the transparent corners are ignored too, so the picture covers the whole
  // target.
  SDL_SetTextureBlendMode(s.background, SDL_BLENDMODE_NONE);  // an opaque picture: copied, not blended
  const Uint8 colours[4][3] = {{250, 160, 40}, {80, 200, 90}, {70, 140, 240}, {240, 240, 250}};
  for (const auto& c : colours) {
    SDL_Surface* p = MakePanel(128, 64, c[0], c[1], c[2]);
    SDL_Texture* t = SDL_CreateTextureFromSurface(s.renderer, p);
    SDL_FreeSurface(p);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    s.panels.push_back(t);
  }
  s.font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 24);
  if (!s.font) return;
  for (int i = 0; i < kTextRuns; ++i) {
    std::string text = i % 2 ? "Score " + std::to_string(1000 + i * 37) : "Level " + std::to_string(i + 1);
    SDL_Surface* run = TTF_RenderUTF8_Blended(s.font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!run) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(s.renderer, run);
    // The size is read before the surface is freed, and keeps the copy unscaled. Run 5 lands at
    // (140, 60).
    s.textRects.push_back(SDL_Rect{(i % 4) * 130 + 10, (i / 4) * 40 + 20, run->w, run->h});
    SDL_FreeSurface(run);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    s.texts.push_back(t);
  }
  s.ok = true;
}

ReferenceLoop::~ReferenceLoop() = default;

bool ReferenceLoop::Ok() const {
  return s_->ok;
}

void ReferenceLoop::Step() {
  s_->world.Step(1.0f / 60.0f, 8, 3);
}

void ReferenceLoop::Grow(float metres) {
  for (b2Body* b : s_->bodies) {
    b2Shape* shape = b->GetFixtureList()->GetShape();
    // Changes the shape in place without recomputing mass, so bodies remain at 1 kg. Each body has
    // just one fixture, so the first in the list is the circle.
    shape->m_radius += metres;
    // Box2D does not simulate sleeping bodies, so a resting heap would otherwise ignore the new
    // radius.
    b->SetAwake(true);
  }
}

int ReferenceLoop::Awake() const {
  int n = 0;
  for (b2Body* b : s_->bodies) n += b->IsAwake() ? 1 : 0;
  return n;
}

void ReferenceLoop::Draw() {
  State& s = *s_;
  SDL_SetRenderDrawColor(s.renderer, 20, 30, 60, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderCopy(s.renderer, s.background, nullptr, nullptr);
  // 40 textured quads: buttons and panels around the board.
  for (int i = 0; i < 40; ++i) {
    // A grid of five columns with varied sizes: i = 7 gives x 220, y 123, width 104 and height 62.
    SDL_Rect r{(i % 5) * 108 + 4, (i / 5) * 115 + 8, 100 + (i % 3) * 4, 44 + (i % 4) * 6};
    SDL_RenderCopy(s.renderer, s.panels[static_cast<std::size_t>(i) % s.panels.size()], nullptr, &r);
  }
  // 20 plain fills: bars, frames, covers.
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
  for (int i = 0; i < kQuads - 40; ++i) {
    SDL_SetRenderDrawColor(s.renderer, static_cast<Uint8>(40 + i * 9), 90, 160, i % 2 ? 255 : 160);
    SDL_Rect r{(i % 4) * 135 + 6, 880 - (i / 4) * 30, 120, 20};
    SDL_RenderFillRect(s.renderer, &r);
  }
  // The sprite size is 2 * 63 * 0.5 = 63 pixels and comes from the initial radius, so Grow does
  // not alter it.
  const int size = static_cast<int>(std::lround(2 * kBubbleRadius * kScreenScale));
  for (std::size_t i = 0; i < s.bodies.size(); ++i) {
    b2Vec2 p = s.bodies[i]->GetPosition();
    float x = p.x * kUnitsPerMetre * kScreenScale + kWidth * 0.5f;
    // Box2D's y points up and SDL's down, hence the subtraction: a bubble at board (-455, -640) is
    // centred at pixel (42.5, 800).
    float y = kHeight * 0.5f - p.y * kUnitsPerMetre * kScreenScale;
    SDL_Rect r{static_cast<int>(std::lround(x)) - size / 2, static_cast<int>(std::lround(y)) - size / 2, size,
               size};
    SDL_RenderCopy(s.renderer, s.bubbleTextures[i % s.bubbleTextures.size()], nullptr, &r);
  }
  for (std::size_t i = 0; i < s.texts.size(); ++i)
    SDL_RenderCopy(s.renderer, s.texts[i], nullptr, &s.textRects[i]);
  SDL_RenderPresent(s.renderer);
}

}  // namespace benchref
