/*
 * Turns font names and paths into Font objects and opens sized SDL_ttf handles for the text
 * layout. Font::Load looks in a name map under a mutex; on a miss, Make tries a file, a resource
 * and fontconfig, and ends at the default face. A FontImpl holds its own face first and the shared
 * fallback chain after it. The layout calls FaceFor to choose a face index for a character, then
 * Sized to get the TTF_Font for that index, both served by one process-wide FontCache.
 */
#include "platform/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/data/resources.h"
#include "platform/render/text_layout.h"
#include "platform/text/ascii.h"

// POSIX leaves this declaration to the program; passing it to posix_spawnp gives the child the
// same environment.
extern char** environ;

namespace platform {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Font files and the TTF_Font cache.

namespace {

// FontCache::Open clamps sizes to this range, so 0 becomes 1 and 2000 becomes 512.
constexpr int kMinPixels = 1;
constexpr int kMaxPixels = 512;

bool IsFile(const std::string& p) {
  // With an error_code, a path that cannot be examined gives false instead of an exception.
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

// Runs fc-match without a shell; the pattern is one argument after "--", so it is never an option.
std::optional<std::string> RunFcMatch(const std::string& format, const std::string& pattern) {
  // Patterns with control characters such as a newline are refused. The cast matters where char is
  // signed: UTF-8 bytes above 0x7F would be negative there and count as below 0x20.
  for (char c : pattern)
    if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child performs these actions in the order added, so stdout must be joined to the pipe
  // before both original ends are closed.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // argv takes non-const pointers, so the arguments are local copies that stay alive across the
  // spawn.
  std::string fmt = format;
  std::string pat = pattern;
  std::string prog = "fc-match";
  std::string dashes = "--format";
  std::string sep = "--";
  char* argv[] = {prog.data(), dashes.data(), fmt.data(), sep.data(), pat.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed, or the read loop would not see end of file once the
  // child exits.
  close(fds[1]);
  // posix_spawnp returns its error code directly; on failure there is no child to wait for.
  if (rc != 0) {
    close(fds[0]);
    return std::nullopt;
  }
  std::string out;
  char buf[512];
  for (;;) {
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // Stops collecting past 64 KiB. Closing the read end then breaks the pipe for a child that is
    // still writing, so the wait below is not held up by a full pipe.
    if (out.size() > 65536) break;
  }
  close(fds[0]);
  int status = 0;
  // Reaps the child so that it does not linger as a zombie, trying again when a signal interrupts
  // the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

// One face of a font file; index selects among the faces of a collection such as a .ttc. Equality
// is what keeps duplicates out of the face lists.
struct Face {
  std::string file;
  int index = 0;
  friend bool operator==(const Face&, const Face&) = default;
};

struct FcResult {
  Face face;
  std::string families;  // comma-separated, as fontconfig lists them
};

// Splits the output into three lines: "DejaVu Sans", a path and "0" become families, file and
// index. The first two need their newline, the last may lack it. Fontconfig answers with its
// nearest match even for an unknown name, so Make compares the family and FindScriptFace probes
// for a glyph.
std::optional<FcResult> FcMatch(const std::string& pattern) {
  auto out = RunFcMatch("%{family}\n%{file}\n%{index}\n", pattern);
  if (!out) return std::nullopt;
  FcResult r;
  std::size_t a = out->find('\n');
  if (a == std::string::npos) return std::nullopt;
  std::size_t b = out->find('\n', a + 1);
  if (b == std::string::npos) return std::nullopt;
  std::size_t c = out->find('\n', b + 1);
  r.families = out->substr(0, a);
  r.face.file = out->substr(a + 1, b - a - 1);
  r.face.index =
      std::atoi(out->substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1).c_str());
  if (!IsFile(r.face.file)) return std::nullopt;
  return r;
}

const char* const kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// One sized, styled TTF_Font per (face, pixels, style), opened on first use.
class FontCache {
 public:
  static FontCache& Get() {
    static FontCache cache;
    return cache;
  }

  // Null when the file cannot be opened.
  TTF_Font* Open(const Face& face, int pixels, bool bold, bool italic) {
    if (!ready_) return nullptr;
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    Face actual = face;
    int synth = TTF_STYLE_NORMAL;
    if (bold || italic) {
      // DejaVu ships real bold and oblique faces; everything else gets SDL_ttf's synthetic style.
      std::string styled = StyledDejaVu(face.file, bold, italic);
      // A real styled file replaces the plain one and leaves synth at normal; setting the style
      // bits as well would embolden or slant the text twice.
      if (!styled.empty()) {
        actual.file = styled;
      } else {
        if (bold) synth |= TTF_STYLE_BOLD;
        if (italic) synth |= TTF_STYLE_ITALIC;
      }
    }
    // The key uses the resolved file, so a bold request for DejaVu Sans and a plain request for
    // its bold file share one handle.
    auto key = std::make_tuple(actual.file, actual.index, pixels, synth);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // A full cache is emptied as a whole, which closes every handle given out before. Use a
    // returned pointer before the next call that may open a font, and do not store it.
    if (fonts_.size() >= 256) Clear();
    TTF_Font* f = TTF_OpenFontIndex(actual.file.c_str(), pixels, actual.index);
    if (!f) {
      Log::Warning("cannot open font " + actual.file + ": " + TTF_GetError());
      // The failure is cached as well, so the file is not retried, nor the warning repeated, while
      // the entry stays.
      fonts_[key] = nullptr;
      return nullptr;
    }
    TTF_SetFontStyle(f, synth);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
  }

  // Remembers the answer per file and index. Glyph coverage does not depend on size or style, so
  // one plain 16-pixel handle is enough to ask. A file that cannot be opened is recorded as
  // lacking the glyph.
  bool Provides(const Face& face, char32_t cp) {
    auto& known = glyphs_[face.file + "#" + std::to_string(face.index)];
    auto it = known.find(cp);
    if (it != known.end()) return it->second;
    TTF_Font* f = Open(face, 16, false, false);
    bool has = f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
    known[cp] = has;
    return has;
  }

  bool Ready() const { return ready_; }

 private:
  FontCache() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
  }
  ~FontCache() {
    // Handles have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    Clear();
    if (ready_) TTF_Quit();
  }
  void Clear() {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
  }
  // Call with bold or italic set, since neither would select the oblique file. An empty result,
  // for another font or a missing sibling file, tells Open to use the synthetic style.
  static std::string StyledDejaVu(const std::string& file, bool bold, bool italic) {
    if (file != std::string(kDejaVuDir) + "DejaVuSans.ttf") return {};
    std::string name = bold && italic ? "DejaVuSans-BoldOblique.ttf"
                       : bold         ? "DejaVuSans-Bold.ttf"
                                      : "DejaVuSans-Oblique.ttf";
    std::string p = std::string(kDejaVuDir) + name;
    return IsFile(p) ? p : std::string();
  }

  bool ready_ = false;
  // Owns the handles; a null value marks a file that failed to open.
  std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts_;
  // Holds plain answers and no handles, so it stays valid when Clear closes the fonts.
  std::unordered_map<std::string, std::unordered_map<char32_t, bool>> glyphs_;
};

// A face of the chain, found at its Debian path or through fontconfig by language; `probe` is a
// code point it must have.
std::optional<Face> FindScriptFace(std::initializer_list<const char*> paths, const char* lang,
                                   char32_t probe) {
  // A listed path is accepted because the file exists; the probe is applied only to fontconfig's
  // answer, which may be a near match without the script.
  for (const char* p : paths)
    if (IsFile(p)) return Face{p, 0};
  if (auto r = FcMatch(std::string(":lang=") + lang); r && FontCache::Get().Provides(r->face, probe))
    return r->face;
  return std::nullopt;
}

Face DefaultFace() {
  // Worked out once per process. When nothing is found, the Face has an empty file name, which
  // FallbackChain leaves out.
  static const Face face = [] {
    std::string p = std::string(kDejaVuDir) + "DejaVuSans.ttf";
    if (IsFile(p)) return Face{p, 0};
    if (auto r = FcMatch("DejaVu Sans")) return r->face;
    if (auto r = FcMatch("sans-serif")) return r->face;
    Log::Error("no default font found (install fonts-dejavu-core)");
    return Face{};
  }();
  return face;
}

// Built once, in order of priority, because FaceIndexFor takes the first face that has the glyph.
// A script with no face found is skipped, so the chain can be shorter than the list of searches.
const std::vector<Face>& FallbackChain() {
  static const std::vector<Face> chain = [] {
    std::vector<Face> c;
    auto add = [&c](std::optional<Face> f) {
      if (f && !f->file.empty() && std::find(c.begin(), c.end(), *f) == c.end()) c.push_back(*f);
    };
    add(DefaultFace());
    add(FindScriptFace({"/usr/share/fonts/truetype/tlwg/Loma.ttf",
                        "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf"},
                       "th", U'\u0E01'));
    add(FindScriptFace({"/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf",
                        "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf"},
                       "hi", U'\u0928'));
    add(FindScriptFace({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
                       "zh-cn", U'\u4E2D'));
    // Korean and Japanese are usually in the same face; look further only when they are not.
    if (!std::any_of(c.begin(), c.end(),
                     [](const Face& f) { return FontCache::Get().Provides(f, U'\uAC00'); }))
      add(FindScriptFace({}, "ko", U'\uAC00'));
    // Checked after the Korean search, so a face added there that also has kana spares this one.
    if (!std::any_of(c.begin(), c.end(),
                     [](const Face& f) { return FontCache::Get().Provides(f, U'\u3042'); }))
      add(FindScriptFace({}, "ja", U'\u3042'));
    return c;
  }();
  return chain;
}

class FontImpl : public Font {
 public:
  FontImpl(std::string name, Face primary) : name_(std::move(name)) {
    // The primary face goes in even when its file name is empty, so faces_ has at least one entry
    // and index 0 is valid.
    faces_.push_back(std::move(primary));
    for (const Face& f : FallbackChain())
      if (std::find(faces_.begin(), faces_.end(), f) == faces_.end()) faces_.push_back(f);
  }
  const std::string& name() const override { return name_; }
  // A previous index of -1 switches off the combining-mark rule and leaves the plain search from
  // the front.
  bool HasGlyph(char32_t cp) const override { return FaceIndexFor(cp, -1) >= 0; }
  std::string File() const override { return faces_.front().file; }
  std::string FileFor(char32_t cp) const override {
    int i = FaceIndexFor(cp, -1);
    return i < 0 ? std::string() : faces_[static_cast<std::size_t>(i)].file;
  }

  // The face that draws `cp`: a combining mark stays with the face of the character before it
  // when that face has it. -1 when no face has the glyph.
  int FaceIndexFor(char32_t cp, int previous) const {
    auto& cache = FontCache::Get();
    // A mark that follows a character from face 2 asks face 2 first, even if face 0 has the mark
    // too; without this a base and its mark could be drawn from different fonts.
    if (text_detail::IsCombiningMark(cp) && previous >= 0 &&
        cache.Provides(faces_[static_cast<std::size_t>(previous)], cp))
      return previous;
    for (std::size_t i = 0; i < faces_.size(); ++i)
      if (cache.Provides(faces_[i], cp)) return static_cast<int>(i);
    return -1;
  }
  // Maps -1, the result for a character no face has, to the primary face, so that it still has a
  // font to be drawn with.
  const Face& FaceAt(int i) const { return faces_[static_cast<std::size_t>(std::max(0, i))]; }

 private:
  std::string name_;
  std::vector<Face> faces_;
};

std::mutex& FontsMutex() {
  static std::mutex m;
  return m;
}

// Under FontsMutex. A name may stand for a file of the resource folder, so the names are forgotten
// with the process state.
std::map<std::string, std::shared_ptr<Font>>& LoadedFonts() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  static bool registered = false;
  if (!registered) {
    registered = true;
    // The handler clears the flag, so the next call registers it again for a later reset. It takes
    // FontsMutex itself, and std::mutex is not recursive, so a reset must not be triggered while
    // that lock is held.
    ProcessState::OnReset(&fonts, [] {
      std::lock_guard lock(FontsMutex());
      fonts.clear();
      registered = false;
    });
  }
  return fonts;
}

bool HasFontExtension(const std::string& p) {
  // Lower-casing lets "FONT.TTF" pass.
  std::string ext = text::ToLowerAscii(fs::path(p).extension().string());
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// True when one of fontconfig's comma-separated family names is the one asked for.
bool FamilyMatches(const std::string& families, const std::string& wanted) {
  // Ignores case and drops whatever follows a colon: "dejavu sans:bold" matches the list "DejaVu
  // Sans,DejaVu Sans Condensed". Whole names are compared, so "DejaVu" alone does not.
  std::string w = text::ToLowerAscii(wanted);
  std::size_t colon = w.find(':');
  if (colon != std::string::npos) w = w.substr(0, colon);
  std::size_t start = 0;
  std::string all = text::ToLowerAscii(families);
  // The last name has no comma after it, so end becomes the size and start then passes it, which
  // ends the loop.
  while (start <= all.size()) {
    std::size_t end = all.find(',', start);
    if (end == std::string::npos) end = all.size();
    if (all.substr(start, end - start) == w) return true;
    start = end + 1;
  }
  return false;
}

// The order sets precedence: an existing file wins over a resource, and a resource over an
// installed family. Each path returns a font, so callers get no null for an unknown name.
std::shared_ptr<Font> Make(const std::string& nameOrPath) {
  if (nameOrPath.empty()) return std::make_shared<FontImpl>("DejaVu Sans", DefaultFace());
  if (HasFontExtension(nameOrPath) && IsFile(nameOrPath))
    return std::make_shared<FontImpl>(fs::path(nameOrPath).stem().string(), Face{nameOrPath, 0});
  fs::path res = Resources::Resolve(nameOrPath, {".ttf", ".otf", ".ttc"});
  if (!res.empty() && HasFontExtension(res.string()))
    return std::make_shared<FontImpl>(nameOrPath, Face{res.string(), 0});
  // Generic families name no face of their own: whatever fontconfig picks is the answer.
  static const char* const kGeneric[] = {"sans-serif", "sans", "serif", "monospace", "mono"};
  bool generic = std::any_of(std::begin(kGeneric), std::end(kGeneric),
                             [&](const char* g) { return text::ToLowerAscii(nameOrPath) == g; });
  if (auto r = FcMatch(nameOrPath); r && (generic || FamilyMatches(r->families, nameOrPath)))
    return std::make_shared<FontImpl>(nameOrPath, r->face);
  Log::Info("font '" + nameOrPath + "' not found; using the default font");
  // Keeps the requested name over the default face. Load stores this result too, so the search and
  // the log line are not repeated for each request.
  return std::make_shared<FontImpl>(nameOrPath, DefaultFace());
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& nameOrPath) {
  // Held through Make, so two threads asking for the same new name do not both search for it. Make
  // must therefore not call Load or Default, which would lock again.
  std::lock_guard lock(FontsMutex());
  auto& fonts = LoadedFonts();
  auto it = fonts.find(nameOrPath);
  if (it != fonts.end()) return it->second;
  auto f = Make(nameOrPath);
  fonts[nameOrPath] = f;
  return f;
}

std::shared_ptr<Font> Font::Default() {
  // This static holds its own reference, so the default font outlives a reset that empties the
  // name map; Load("") may then return a different object.
  static const std::shared_ptr<Font> font = Load("");
  return font;
}

std::vector<std::string> FallbackFontFiles() {
  std::vector<std::string> files;
  for (const Face& f : FallbackChain()) files.push_back(f.file);
  return files;
}

// ---------------------------------------------------------------------------------------------
// Glue for the layout engine.

namespace text_detail {

// Besides accents and vowel signs, this accepts U+200C, U+200D and the variation selectors from
// U+FE00 to U+FE0F, so that they stay with the face of the character they follow.
bool IsCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
         (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
         (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) || c == 0x200C || c == 0x200D ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF);
}

namespace {
// Fonts made elsewhere (a test double) lay out with the default font's faces.
const FontImpl& Impl(const Font& font) {
  if (auto* impl = dynamic_cast<const FontImpl*>(&font)) return *impl;
  // The cast holds because Load creates only FontImpl objects, and the reference stays valid
  // because Default keeps its font in a static.
  return static_cast<const FontImpl&>(*Font::Default());
}
}  // namespace

int FaceFor(const Font& font, char32_t cp, int previous) {
  return Impl(font).FaceIndexFor(cp, previous);
}

TTF_Font* Sized(const Font& font, int face, int pixels, bool bold, bool italic) {
  const FontImpl& impl = Impl(font);
  TTF_Font* f = FontCache::Get().Open(impl.FaceAt(face), pixels, bold, italic);
  // When a fallback face will not open, the primary face stands in. The result is null when that
  // fails as well, so callers must check it.
  if (!f && face != 0) f = FontCache::Get().Open(impl.FaceAt(0), pixels, bold, italic);
  return f;
}

}  // namespace text_detail

}  // namespace platform
