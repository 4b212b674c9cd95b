/*
 * Measures, wraps and rasterises text and compares the results with sizes known for one pinned
 * font file, then checks which files supply glyphs and how font names resolve. The layout tests
 * build their input with Settings, which always loads that file, so the expected numbers depend on
 * it. PreferredSize yields only a size, while Render yields a texture and its rectangle relative
 * to the pivot of the box. The fixture silences the stderr echo for each test and captures log
 * entries for the tests that count them.
 */
#include "platform/render/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/render_fixtures.h"

namespace platform {
namespace {

// Every size below is measured with this one file (fonts-dejavu-core 2.37).
const char* const kPinned = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Decodes by lead byte, then adds six bits per following byte. "₫" is E2 82 AB: n is 3, the lead
// leaves 0x2, then 0x82, then 0x20AB. The input must be well-formed UTF-8, since neither the
// following bytes nor the remaining length is checked.
std::u32string Utf32(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

class RenderTextTest : public ::testing::Test {
 protected:
  RenderTextTest() { Log::SetEchoToStderr(false); }
  // The destructor body runs before logs is destroyed, and it turns the echo on whatever its
  // setting was before the test.
  ~RenderTextTest() override { Log::SetEchoToStderr(true); }
  TextSettings Settings(std::string text, int size = 20) {
    TextSettings s;
    s.font = Font::Load(kPinned);
    s.text = std::move(text);
    s.fontSize = size;
    return s;
  }
  // A wrap of 0 means no width limit: "aaa bbb ccc" then stays on one line of 120.
  Vector2 Preferred(std::string text, float wrap = 0, int size = 20) {
    return TextLayout::PreferredSize(Settings(std::move(text), size), wrap);
  }
  // Pixels of the rendered texture with some coverage.
  static int Inked(const Texture& t) {
    int n = 0;
    for (Rgba p : t.Pixels()) n += p.a > 0;
    return n;
  }
  LogCapture logs;
};

TEST_F(RenderTextTest, PinnedFontMetrics) {
  // An assertion rather than an expectation, because every size below is meaningless if another
  // face was loaded.
  ASSERT_EQ(Font::Load(kPinned)->File(), kPinned);
  struct Case {
    std::string text;
    int size;
    Vector2 expected;
  };
  const Case cases[] = {
      {"Hello", 20, {50, 24}},    {"Hello", 14, {35, 17}}, {"Hello world", 20, {112, 24}},
      {"a\nb", 20, {12, 48}},      // one line per hard break
      {"a\n\nb", 20, {12, 72}},    // an empty line still takes its height
      {"Hello   ", 20, {50, 24}},  // trailing spaces do not count
      {"", 20, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Preferred(c.text, 0, c.size), c.expected) << c.text;
}

TEST_F(RenderTextTest, WrappingBreaksBetweenWordsAndInsideWordsThatDoNotFit) {
  EXPECT_EQ(Preferred("aaa bbb ccc"), Vector2(120, 24));
  // All three words need 120, over the limit of 90, but two need only 81. The result reports that
  // used width, not the limit, and two lines of 24 make 48.
  EXPECT_EQ(Preferred("aaa bbb ccc", 90), Vector2(81, 48)) << "'aaa bbb' | 'ccc'";
  EXPECT_EQ(Preferred("aaa bbb ccc", 500), Vector2(120, 24));
  // A word wider than the box breaks where it must.
  Vector2 longWord = Preferred("Supercalifragilistic", 60);
  EXPECT_LE(longWord.x, 60);
  EXPECT_GE(longWord.y, 24 * 3);
  // Ideographs break between any two of them.
  EXPECT_EQ(Preferred("你好世界"), Vector2(80, 24));
  // Each ideograph is 20 wide, so two fit into 45 and the four make two lines of 40.
  EXPECT_EQ(Preferred("你好世界", 45), Vector2(40, 48));
  // Thai has no spaces: it breaks inside the run.
  Vector2 thai = Preferred("สวัสดีครับสวัสดีค่ะ", 40);
  EXPECT_LE(thai.x, 40);
  EXPECT_GT(thai.y, 24);
}

TEST_F(RenderTextTest, LineSpacingAndSizeTagsChangeTheHeight) {
  TextSettings s = Settings("a\nb\nc");
  s.lineSpacing = 2;
  // Spacing scales every line but the first: 24 stays, and the other two become 48 each at spacing
  // 2, or 12 each at 0.5.
  EXPECT_EQ(TextLayout::PreferredSize(s), Vector2(12, 24 + 48 + 48));
  s.lineSpacing = 0.5f;
  EXPECT_EQ(TextLayout::PreferredSize(s), Vector2(12, 24 + 12 + 12));
  EXPECT_EQ(Preferred("<size=40>Hi</size>"), Vector2(41, 47));
  // Each line takes its height from its own size, so the second adds the usual 24 to the 47 of the
  // enlarged one.
  EXPECT_EQ(Preferred("<size=40>Hi</size>\nHi").y, 47 + 24);
}

TEST_F(RenderTextTest, RichTagsApplyOnlyWhenPairedAndParsable) {
  Vector2 plain = Preferred("Hello");
  EXPECT_GT(Preferred("<b>Hello</b>").x, plain.x) << "bold face is wider";
  EXPECT_EQ(Preferred("<i>Hello</i>").y, plain.y);
  EXPECT_EQ(Preferred("<color=#ff0000>Hello</color>"), plain);
  // With rich text off, tags are measured as plain characters. Equal sizes in the loop therefore
  // show that a malformed or unknown tag was left in the text.
  TextSettings literal = Settings("");
  literal.richText = false;
  for (std::string t :
       {"<b>Hello", "Hello</b>", "<size=abc>Hi</size>", "<color=#zz>Hi</color>", "<u>Hi</u>", "a<b"}) {
    literal.text = t;
    EXPECT_EQ(Preferred(t), TextLayout::PreferredSize(literal)) << t << " is drawn as text";
  }
  literal.text = "<b>Hello</b>";
  EXPECT_GT(TextLayout::PreferredSize(literal).x, Preferred("<b>Hello</b>").x)
      << "rich text off shows the tags";
}

TEST_F(RenderTextTest, ColourTagsColourTheirRunAndTheTextAlphaFadesAll) {
  // Both runs hold the same letters, so the middle of the texture separates the tagged run from
  // the one in the base colour.
  TextSettings s = Settings("<color=#ff0000>WW</color>WW", 30);
  s.color = Color{0, 0, 1, 0.5f};
  RenderedText r = TextLayout::Render(s, {200, 60}, {0, 0});
  ASSERT_TRUE(r.texture);
  const Texture& t = *r.texture;
  int red = 0, blue = 0;
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) {
      Rgba p = t.GetPixel(x, y);
      // Faint edge pixels are left out, as their colour is less reliable than that of the glyph's
      // body.
      if (p.a < 100) continue;
      // Half of 255 is 127.5, so 128 is the highest alpha after rounding. The red run must obey it
      // too, although its tag names no alpha.
      EXPECT_LE(p.a, 128) << "alpha 0.5 applies to every run";
      if (x < t.Width() / 2 && p.r > 200 && p.b < 60) ++red;
      if (x >= t.Width() / 2 && p.b > 200 && p.r < 60) ++blue;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(blue, 20);
}

TEST_F(RenderTextTest, AlignmentPlacesTheTextureInThePivotRelativeBox) {
  // "Hello" is 50 x 24 in a 200 x 50 box whose pivot is its centre: the box spans -100..100, -25..25.
  struct Case {
    TextAnchor anchor;
    Rect expected;
  };
  // x and y are the lower-left corner of the text with y pointing up. UpperLeft gives y = 25 - 24
  // = 1, and LowerRight gives x = 100 - 50 = 50.
  const Case cases[] = {
      {TextAnchor::UpperLeft, {-100, 1, 50, 24}},
      {TextAnchor::UpperCenter, {-25, 1, 50, 24}},
      {TextAnchor::MiddleCenter, {-25, -12, 50, 24}},
      {TextAnchor::LowerRight, {50, -25, 50, 24}},
  };
  for (const Case& c : cases) {
    TextSettings s = Settings("Hello");
    s.alignment = c.anchor;
    RenderedText r = TextLayout::Render(s, {200, 50}, {0.5f, 0.5f});
    ASSERT_TRUE(r.texture);
    EXPECT_EQ(r.rect, c.expected) << static_cast<int>(c.anchor);
  }
  // Pivot at the bottom-left corner: the box spans 0..200, 0..50.
  RenderedText corner = TextLayout::Render(Settings("Hello"), {200, 50}, {0, 0});
  // The top of the text touches the top of the box: 50 - 24 = 26.
  EXPECT_EQ(corner.rect, (Rect{0, 26, 50, 24}));
}

TEST_F(RenderTextTest, TruncateDropsLinesThatDoNotFitAndOverflowKeepsThem) {
  TextSettings s = Settings("one two three");
  // At width 60 each word takes its own line. Two lines would need 48 of the 30 units available,
  // so one remains.
  RenderedText cut = TextLayout::Render(s, {60, 30}, {0, 0});
  ASSERT_TRUE(cut.texture);
  EXPECT_EQ(cut.rect.height, 24) << "only the first line fits 30 units";
  s.verticalOverflow = VerticalWrapMode::Overflow;
  RenderedText all = TextLayout::Render(s, {60, 30}, {0, 0});
  EXPECT_EQ(all.rect.height, 72);
  // The first line stays at the top of the box, so the lower edge drops to -42.
  EXPECT_EQ(all.rect.y, 30 - 72) << "overflowing lines run below the box";
  // Horizontal overflow turns wrapping off, which leaves a single line wider than the box.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  RenderedText wide = TextLayout::Render(s, {60, 30}, {0, 0});
  EXPECT_EQ(wide.rect.height, 24);
  EXPECT_GT(wide.rect.width, 60);
  // A box too low for one line shows nothing.
  s = Settings("one");
  EXPECT_FALSE(TextLayout::Render(s, {60, 10}, {0, 0}).texture);
}

TEST_F(RenderTextTest, ScaleRasterisesSharperAtTheSameCanvasSize) {
  TextSettings s = Settings("Hello");
  RenderedText one = TextLayout::Render(s, {200, 50}, {0, 0});
  s.scale = 2;
  RenderedText two = TextLayout::Render(s, {200, 50}, {0, 0});
  ASSERT_TRUE(one.texture && two.texture);
  // Only the texture grows with the scale; the rectangle and the preferred size stay in canvas
  // units. The tolerances leave room for rounding to whole pixels.
  EXPECT_NEAR(two.texture->Width(), 2 * one.texture->Width(), 2);
  EXPECT_NEAR(two.rect.width, one.rect.width, 1);
  EXPECT_NEAR(two.rect.height, one.rect.height, 1);
  EXPECT_NEAR(TextLayout::PreferredSize(s).x, 50, 1);
}

TEST_F(RenderTextTest, UnchangedTextIsNotRasterisedAgain) {
  TextSettings s = Settings("Score 1234");
  RenderedText first = TextLayout::Render(s, {200, 40}, {0.5f, 0.5f});
  // Read after the first render, so the differences below count only the later ones.
  std::uint64_t count = TextLayout::RasterCount();
  RenderedText again = TextLayout::Render(s, {200, 40}, {0.5f, 0.5f});
  // The same texture object must come back, not merely an equal picture.
  EXPECT_EQ(again.texture, first.texture);
  EXPECT_EQ(TextLayout::RasterCount(), count);
  s.text = "Score 1235";
  EXPECT_NE(TextLayout::Render(s, {200, 40}, {0.5f, 0.5f}).texture, first.texture);
  EXPECT_EQ(TextLayout::RasterCount(), count + 1);
  // Colour is part of what identifies a rendered text, so changing it alone costs another
  // rasterisation.
  s.color = Color::red;
  TextLayout::Render(s, {200, 40}, {0.5f, 0.5f});
  EXPECT_EQ(TextLayout::RasterCount(), count + 2);
}

// ---------------------------------------------------------------------------------------------

TEST_F(RenderTextTest, GlyphsCoverEveryCurrencySymbolTheGameWrites) {
  auto font = Font::Default();
  const char* const symbols[] = {"R$", "Rp", "₫",  "₱",  "₹",  "₺",  "฿", "₽", "₦", "$",  "€",  "£",
                                 "¥",  "₩",  "RM", "S/", "kr", "zł", "₴", "₸",   "₪", "元", "円", "₭"};
  for (const char* sym : symbols)
    for (char32_t cp : Utf32(sym))
      EXPECT_TRUE(font->HasGlyph(cp)) << sym << " U+" << std::hex << static_cast<std::uint32_t>(cp);
  // They come from the default face itself, so amounts keep one look.
  for (char32_t cp : Utf32("₫₱₹₺฿₽₦€£¥₩"))
    EXPECT_EQ(font->FileFor(cp), font->File()) << std::hex << static_cast<std::uint32_t>(cp);
}

TEST_F(RenderTextTest, FallbackChainCoversEveryLanguageOfTheTables) {
  SCOPED_TRACE("the script fonts come from fonts-tlwg-loma-ttf, fonts-lohit-deva and fonts-wqy-microhei");
  auto font = Font::Load(kPinned);
  struct Case {
    const char* language;
    std::string sample;
  };
  const Case cases[] = {
      {"Thai", "สวัสดีครับ ยินดีต้อนรับ"},
      {"Chinese", "欢迎来到泡泡世界，提现成功"},
      {"Japanese", "こんにちは、カタカナ、漢字"},
      {"Korean", "안녕하세요 출금 성공"},
      {"Vietnamese", "Tiếng Việt: rút tiền thành công"},
      {"Russian", "Привет, вывод средств"},
      {"Turkish", "İğüşöç ĞÜŞİÖÇ ı"},
      {"Hindi", "नमस्ते, निकासी सफल"},
      {"Portuguese", "Olá, saque concluído"},
      {"Indonesian", "Penarikan berhasil"},
  };
  for (const Case& c : cases) {
    // Having a glyph for every code point is not enough, so the sample is also rendered and must
    // leave visible pixels.
    for (char32_t cp : Utf32(c.sample))
      EXPECT_TRUE(font->HasGlyph(cp)) << c.language << " U+" << std::hex << static_cast<std::uint32_t>(cp);
    TextSettings s = Settings(c.sample);
    RenderedText r = TextLayout::Render(s, {800, 40}, {0, 0});
    ASSERT_TRUE(r.texture) << c.language;
    EXPECT_GT(Inked(*r.texture), 50) << c.language;
  }
  // Scripts the pinned face lacks come from the script fonts of the chain.
  EXPECT_NE(font->FileFor(U'ก'), font->File());
  EXPECT_NE(font->FileFor(U'न'), font->File());
  EXPECT_NE(font->FileFor(U'中'), font->File());
  // Hangul only has to be found somewhere in the chain; which file supplies it is left open.
  EXPECT_NE(font->FileFor(U'한'), "");
  EXPECT_EQ(font->FileFor(U'Ж'), font->File());
  // A Thai mark stays with the face of its letter.
  EXPECT_EQ(font->FileFor(U'\u0E31'), font->FileFor(U'ก'));
  // A code point without a glyph must be reported as such, or the coverage checks above would
  // prove nothing.
  EXPECT_FALSE(font->HasGlyph(U'\U000F0000')) << "private use plane";
}

TEST_F(RenderTextTest, DevanagariIsShapedIntoConjuncts) {
  // स + virama + त joins into a conjunct; a zero-width non-joiner asks for the explicit virama
  // instead. Unshaped text draws both the same way.
  auto draw = [this](const std::string& text) {
    RenderedText r = TextLayout::Render(Settings(text, 40), {300, 60}, {0, 0});
    // ASSERT_TRUE cannot be used in a lambda that returns a value, so a failed render is recorded
    // here and an empty texture returned.
    EXPECT_TRUE(r.texture);
    return r.texture ? *r.texture : Texture();
  };
  Texture joined = draw("स्त"), apart = draw("स्\u200Cत");
  // Different dimensions already settle the question. The loop runs only when they are equal,
  // which keeps its coordinates valid for both textures.
  bool differ = joined.Width() != apart.Width() || joined.Height() != apart.Height();
  for (int y = 0; !differ && y < joined.Height(); ++y)
    for (int x = 0; !differ && x < joined.Width(); ++x)
      differ = joined.GetPixel(x, y).a != apart.GetPixel(x, y).a;
  EXPECT_TRUE(differ);
}

TEST_F(RenderTextTest, FontsByFamilyNameThroughFontconfig) {
  EXPECT_NE(Font::Load("DejaVu Sans Mono")->File().find("DejaVuSansMono"), std::string::npos);
  EXPECT_EQ(Font::Load("DejaVu Sans Mono"), Font::Load("DejaVu Sans Mono")) << "cached by name";
  // Names that are no family on this machine, or no name at all, give the default face.
  for (const std::string& bad :
       std::vector<std::string>{"No Such Family 12345", "-v", "--help", "a\nb", std::string("x\0y", 3)}) {
    auto f = Font::Load(bad);
    EXPECT_EQ(f->File(), Font::Default()->File()) << bad;
  }
  EXPECT_GE(logs.Count(LogType::Log, "No Such Family 12345"), 1u);
  EXPECT_EQ(Font::Load("")->File(), kPinned);
  EXPECT_EQ(Font::Load(kPinned)->name(), "DejaVuSans");
  std::vector<std::string> chain = FallbackFontFiles();
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(chain.front(), kPinned);
}

}  // namespace
}  // namespace platform
