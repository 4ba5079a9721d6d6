/*
 * Turns RIFF WAVE bytes into 16-bit samples for a clip, and a clip back into bytes. Reading walks
 * the chunks in file order, checks each declared size against the bytes left, and stops at the
 * first data chunk, which must follow a format chunk. Writing always produces 16-bit PCM behind a
 * 44-byte header.
 */
#include "engine/audio/WavFile.h"

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RiffWriting.h"

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xfffe;

// Has counts from `at`, but the other readers take absolute offsets and check nothing, so callers
// must establish the range first.
struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  // Subtracting keeps a huge size from overflowing the sum; it relies on `at` never passing the
  // end.
  bool Has(size_t n) const { return n <= bytes.size() - at; }
  uint32_t U32(size_t offset) const {
    // The bytes promote to int, where a top byte of 0x80 or more would not fit after the shift, so
    // that one is widened to unsigned first.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
  }
  uint16_t U16(size_t offset) const { return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8); }
  bool Tag(size_t offset, const char* tag) const { return std::memcmp(&bytes[offset], tag, 4) == 0; }
};

struct Format {
  uint16_t channels = 0;
  uint32_t frequency = 0;
  uint16_t bits = 0;
  uint16_t blockAlign = 0;
};

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool ReadFormat(const Reader& r, size_t offset, uint32_t size, Format& out, std::string* error) {
  if (size < 16) return Fail(error, "format chunk too short");
  uint16_t tag = r.U16(offset);
  if (tag == kFormatExtensible && size >= 26) tag = r.U16(offset + 24);  // the sub-format's first two bytes
  if (tag != kFormatPcm) return Fail(error, "not PCM");
  out.channels = r.U16(offset + 2);
  out.frequency = r.U32(offset + 4);
  out.blockAlign = r.U16(offset + 12);
  out.bits = r.U16(offset + 14);
  if (out.channels != 1 && out.channels != 2) return Fail(error, "not mono or stereo");
  if (out.bits != 8 && out.bits != 16) return Fail(error, "not 8- or 16-bit samples");
  if (out.frequency < 1000 || out.frequency > 384000) return Fail(error, "sample rate out of range");
  // For 16-bit stereo this is 2 * 16 / 8 = 4. It also rules out zero, which DecodeSamples divides
  // by.
  if (out.blockAlign != out.channels * out.bits / 8) return Fail(error, "inconsistent block size");
  return true;
}

std::vector<int16_t> DecodeSamples(const Reader& r, size_t offset, uint32_t size, const Format& f) {
  // Whole blocks only: 10 bytes of 16-bit stereo make 2 blocks, so 4 samples, and the last 2 bytes
  // are dropped.
  const size_t count = size / f.blockAlign * f.channels;
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    if (f.bits == 8) {
      // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
      // 32512.
      samples[i] = static_cast<int16_t>((static_cast<int>(r.bytes[offset + i]) - 128) * 256);
    } else {
      samples[i] = static_cast<int16_t>(r.U16(offset + 2 * i));
    }
  }
  return samples;
}

}  // namespace

std::shared_ptr<AudioClip> ReadWav(const std::vector<uint8_t>& bytes, std::string* error) {
  Reader r{bytes};
  if (!r.Has(12) || !r.Tag(0, "RIFF") || !r.Tag(8, "WAVE")) {
    Fail(error, "not a RIFF WAVE file");
    return nullptr;
  }
  Format format;
  bool haveFormat = false;
  r.at = 12;
  while (r.Has(8)) {
    const size_t header = r.at;
    const uint32_t size = r.U32(header + 4);
    r.at += 8;
    if (!r.Has(size)) {
      Fail(error, "chunk runs past the end of the file");
      return nullptr;
    }
    if (r.Tag(header, "fmt ")) {
      if (!ReadFormat(r, r.at, size, format, error)) return nullptr;
      haveFormat = true;
    } else if (r.Tag(header, "data")) {
      if (!haveFormat) {
        Fail(error, "sample data before the format chunk");
        return nullptr;
      }
      return AudioClip::FromSamples(DecodeSamples(r, r.at, size, format), format.channels,
                                    static_cast<int>(format.frequency));
    }
    r.at += size;
    // A 5-byte chunk takes up 6. A missing pad byte at the very end of the file is accepted.
    if (size % 2 == 1 && r.Has(1)) ++r.at;  // chunks are padded to even sizes
  }
  Fail(error, haveFormat ? "no sample data" : "no format chunk");
  return nullptr;
}

std::vector<uint8_t> WriteWav(const AudioClip& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
  const uint16_t channels = static_cast<uint16_t>(clip.channels());
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, channels);
  PutU32(out, static_cast<uint32_t>(clip.frequency()));
  PutU32(out, static_cast<uint32_t>(clip.frequency()) * channels * 2);
  PutU16(out, static_cast<uint16_t>(channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int16_t s : clip.samples()) PutU16(out, static_cast<uint16_t>(s));
  return out;
}
