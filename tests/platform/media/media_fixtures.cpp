/*
 * Builds small media files in memory for the tests. GIFs go through giflib's encoder, while PNG,
 * WAV, MPEG and Ogg data is put together byte by byte, so tests can choose header fields that a
 * normal encoder would not offer. The builders share two helpers: Append joins byte strings and Le
 * writes little-endian numbers, with Be32 as the big-endian counterpart for PNG. Sizes and
 * checksums are computed after the bytes they cover are known.
 */
#include "media_fixtures.h"

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace media_test {

void Append(Bytes& to, const Bytes& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// --- GIF -----------------------------------------------------------------------------------------

namespace {

// giflib calls this for each piece of output. UserData is the vector given to EGifOpen, and
// returning the full length reports that everything was written.
int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using MapPtr = std::unique_ptr<ColorMapObject, MapDeleter>;

// giflib accepts only table sizes that are powers of two, so the list is padded with black: 3
// colours become 4, and a single one becomes 2. An empty list gives a null map, which the encoder
// takes as "no table here".
MapPtr MakeMap(std::vector<GifColorType> colours) {
  if (colours.empty()) return nullptr;
  std::size_t size = 2;
  while (size < colours.size()) size *= 2;
  colours.resize(size, GifColorType{0, 0, 0});
  return MapPtr(GifMakeMapObject(static_cast<int>(size), colours.data()));
}

void Check(int status, GifFileType* gif, const char* what) {
  if (status == GIF_ERROR)
    throw std::runtime_error(std::string("giflib encoder: ") + what + ": " + GifErrorString(gif->Error));
}

}  // namespace

GifFrameSpec SolidFrame(int left, int top, int width, int height, std::uint8_t index, int disposal) {
  GifFrameSpec frame;
  frame.left = left;
  frame.top = top;
  frame.width = width;
  frame.height = height;
  frame.indices.assign(static_cast<std::size_t>(width) * height, index);
  frame.disposal = disposal;
  return frame;
}

Bytes WriteGif(const GifSpec& spec) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, &WriteToVector, &error);
  if (gif == nullptr) throw std::runtime_error("EGifOpen failed");
  // Must come before the screen descriptor, since that call writes the version into the file
  // header.
  EGifSetGifVersion(gif, true);
  MapPtr global = MakeMap(spec.globalColours);
  Check(EGifPutScreenDesc(gif, spec.width, spec.height, 8, 0, global.get()), gif, "screen");
  if (spec.loopCount) {
    // The loop block is a 1 followed by the count, low byte first: 3 is stored as 1, 3, 0 and
    // 65535 as 1, 255, 255.
    const GifByteType count[3] = {1, static_cast<GifByteType>(*spec.loopCount & 0xFF),
                                  static_cast<GifByteType>(*spec.loopCount >> 8)};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "loop leader");
    Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), gif, "loop name");
    Check(EGifPutExtensionBlock(gif, 3, count), gif, "loop count");
    Check(EGifPutExtensionTrailer(gif), gif, "loop trailer");
  }
  for (const GifFrameSpec& frame : spec.frames) {
    // Without a control block the frame's disposal, delay and transparent index never reach the
    // file.
    if (frame.controlBlock) {
      GraphicsControlBlock gcb{frame.disposal, false, frame.delayCentiseconds, frame.transparentIndex};
      GifByteType block[4];
      const std::size_t length = EGifGCBToExtension(&gcb, block);
      Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block), gif, "control");
    }
    MapPtr local = MakeMap(frame.localColours);
    Check(
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlace, local.get()),
        gif, "frame header");
    // The encoder writes lines in the order it receives them, so interlaced rows have to be
    // reordered here. For a height of 10 the four passes give 0, 8, then 4, then 2, 6, then 1, 3,
    // 5, 7, 9.
    std::vector<int> rows;
    if (frame.interlace) {
      const int starts[] = {0, 4, 2, 1};
      const int steps[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass) {
        for (int row = starts[pass]; row < frame.height; row += steps[pass]) rows.push_back(row);
      }
    } else {
      for (int row = 0; row < frame.height; ++row) rows.push_back(row);
    }
    for (int row : rows) {
      // A copy, because EGifPutLine takes a mutable pointer and may mask the pixels in place.
      std::vector<GifPixelType> line(
          frame.indices.begin() + static_cast<std::ptrdiff_t>(row) * frame.width,
          frame.indices.begin() + static_cast<std::ptrdiff_t>(row + 1) * frame.width);
      Check(EGifPutLine(gif, line.data(), frame.width), gif, "line");
    }
  }
  // Closing writes the trailer, so the output is complete only after this call.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) throw std::runtime_error("EGifCloseFile failed");
  return out;
}

// --- PNG ---------------------------------------------------------------------------------------

namespace {

std::uint32_t Crc32(const Bytes& bytes, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, which
    // applies the polynomial without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

Bytes Be32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

void PngChunk(Bytes& png, const char* type, const Bytes& body) {
  Append(png, Be32(static_cast<std::uint32_t>(body.size())));
  // Taken after the length field because a PNG checksum covers the type and body but not the
  // length.
  const std::size_t crcFrom = png.size();
  png.insert(png.end(), type, type + 4);
  Append(png, body);
  Append(png, Be32(Crc32(png, crcFrom)));
}

// zlib stream of stored (uncompressed) blocks.
Bytes Stored(const Bytes& raw) {
  Bytes out = {0x78, 0x01};
  std::size_t at = 0;
  // A stored block has a 16-bit length, so 70000 bytes are split into 65535 and 4465. The body
  // runs at least once, giving empty input the final block that the stream needs.
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);
    Append(out, Le(length, 2));
    // The length is followed by its complement as a check: 8 bytes are announced as 08 00 F7 FF.
    Append(out, Le(~length & 0xFFFF, 2));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes, which closes a zlib stream high byte first.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Append(out, Be32((b << 16) | a));
  return out;
}

}  // namespace

// Needs at least width * height indices, top row first. PNG requires the palette before the
// transparency chunk and both before the pixel data, so the order of the chunks below matters.
Bytes PalettedPng(int width, int height, const std::vector<PaletteEntry>& palette, const Bytes& alpha,
                  const Bytes& indices) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header = Be32(static_cast<std::uint32_t>(width));
  Append(header, Be32(static_cast<std::uint32_t>(height)));
  Append(header, {8, 3, 0, 0, 0});  // 8 bits, paletted, deflate, adaptive filters, no interlace
  PngChunk(png, "IHDR", header);
  Bytes colours;
  for (const PaletteEntry& entry : palette) Append(colours, {entry.r, entry.g, entry.b});
  PngChunk(png, "PLTE", colours);
  if (!alpha.empty()) PngChunk(png, "tRNS", alpha);
  Bytes raw;
  for (int row = 0; row < height; ++row) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), indices.begin() + static_cast<std::ptrdiff_t>(row) * width,
               indices.begin() + static_cast<std::ptrdiff_t>(row + 1) * width);
  }
  PngChunk(png, "IDAT", Stored(raw));
  PngChunk(png, "IEND", {});
  return png;
}

// --- WAV -----------------------------------------------------------------------------------------

Bytes Le(std::uint64_t value, int bytes) {
  Bytes out;
  // Bits above the requested width are dropped: 0x1234 in two bytes gives 34 12.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return out;
}

Bytes FmtBody(int code, int channels, int sampleRate, int blockAlign, int bits, const Bytes& extra) {
  Bytes body;
  Append(body, Le(static_cast<std::uint64_t>(code), 2));
  Append(body, Le(static_cast<std::uint64_t>(channels), 2));
  Append(body, Le(static_cast<std::uint64_t>(sampleRate), 4));
  // Bytes per second, derived from the other fields: 44100 Hz with 4-byte blocks gives 176400.
  Append(body, Le(static_cast<std::uint64_t>(sampleRate) * blockAlign, 4));
  Append(body, Le(static_cast<std::uint64_t>(blockAlign), 2));
  Append(body, Le(static_cast<std::uint64_t>(bits), 2));
  Append(body, extra);
  return body;
}

Bytes RiffWave(const std::vector<RiffChunk>& chunks) {
  Bytes content = {'W', 'A', 'V', 'E'};
  for (const RiffChunk& chunk : chunks) {
    content.insert(content.end(), chunk.id.begin(), chunk.id.end());
    // A declared size replaces only the number in the header; the body is still written whole,
    // which lets a test make the two disagree.
    Append(content, Le(chunk.declaredSize.value_or(static_cast<std::uint32_t>(chunk.body.size())), 4));
    Append(content, chunk.body);
    // RIFF chunks start on even offsets. The pad byte is left out of the chunk's own size but
    // counts towards the total in the outer header.
    if (chunk.body.size() % 2 == 1) content.push_back(0);
  }
  Bytes out = {'R', 'I', 'F', 'F'};
  Append(out, Le(content.size(), 4));
  Append(out, content);
  return out;
}

Bytes Pcm16Wav(int channels, int sampleRate, int frames) {
  Bytes data;
  // A repeating ramp from 0 to 4032 in steps of 64, counted over interleaved samples, so with two
  // channels left gets 0 and right 64 in the first frame.
  for (int i = 0; i < frames * channels; ++i) Append(data, Le(static_cast<std::uint16_t>((i % 64) * 64), 2));
  return RiffWave({{"fmt ", FmtBody(1, channels, sampleRate, 2 * channels, 16)}, {"data", data}});
}

// --- MPEG audio ----------------------------------------------------------------------------------

Bytes MpegFrame(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, int frameLength) {
  Bytes frame(static_cast<std::size_t>(frameLength), 0);
  frame[0] = 0xFF;
  frame[1] = b1;
  frame[2] = b2;
  frame[3] = b3;
  return frame;
}

Bytes Mpeg1Frames(int count) {
  Bytes out;
  // The header bytes mean MPEG-1 Layer III at 128 kbit/s and 44100 Hz without padding, and 144 *
  // 128000 / 44100 rounds down to 417 bytes. A different header needs a matching length, or the
  // next frame will not start where a parser looks for it.
  for (int i = 0; i < count; ++i) Append(out, MpegFrame(0xFB, 0x90, 0x00, 417));
  return out;
}

// --- Ogg -----------------------------------------------------------------------------------------

Bytes OggPage(std::uint32_t serial, std::uint32_t sequence, std::uint64_t granule, const Bytes& body) {
  // The flag value 2 marks the first page of a stream, so numbering must start at 0.
  Bytes page = {'O', 'g', 'g', 'S', 0, static_cast<std::uint8_t>(sequence == 0 ? 2 : 0)};
  Append(page, Le(granule, 8));
  Append(page, Le(serial, 4));
  Append(page, Le(sequence, 4));
  Append(page, Le(0, 4));
  Bytes segments;
  std::size_t left = body.size();
  // Ogg ends a packet with a segment shorter than 255: a body of 600 bytes gives 255, 255, 90, and
  // one of 510 gives 255, 255, 0. An empty body still gets a single 0.
  do {
    const std::size_t lace = std::min<std::size_t>(left, 255);
    segments.push_back(static_cast<std::uint8_t>(lace));
    left -= lace;
    if (lace < 255) break;
  } while (true);
  page.push_back(static_cast<std::uint8_t>(segments.size()));
  Append(page, segments);
  Append(page, body);
  return page;
}

Bytes VorbisIdHeader(int channels, int sampleRate) {
  Bytes packet = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  Append(packet, Le(0, 4));  // version
  packet.push_back(static_cast<std::uint8_t>(channels));
  Append(packet, Le(static_cast<std::uint64_t>(sampleRate), 4));
  Append(packet, Le(0, 4));       // maximum bitrate
  Append(packet, Le(128000, 4));  // nominal bitrate
  Append(packet, Le(0, 4));       // minimum bitrate
  // Each half of the byte is a power of two, the smaller block in the low half: 8 for 256 and 11
  // for 2048.
  packet.push_back(0xB8);         // block sizes 256 and 2048
  packet.push_back(1);            // framing
  return packet;
}

}  // namespace media_test
