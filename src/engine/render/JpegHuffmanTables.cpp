#include "engine/render/JpegHuffmanTables.h"

#include <cstddef>

namespace {

constexpr int kNoMarker = -1;
constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;
constexpr int kHuffmanTables = 0xC4;

// Reads as stb_image does: zeros past the end, while the position keeps counting.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  size_t at() const { return at_; }
  int Next() { return at_ < bytes_.size() ? bytes_[at_++] : (++at_, 0); }
  void Skip(size_t count) { at_ += count; }
  void SeekTo(size_t position) { at_ = position; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

// A marker between segments: 0xFF, any fill 0xFFs, then the code.
int NextMarker(Reader& in) {
  if (in.Next() != 0xFF) return kNoMarker;
  int code = in.Next();
  while (code == 0xFF) code = in.Next();
  return code;
}

// Inside entropy-coded data 0xFF 0x00 is a data byte; any other code is a marker.
int NextMarkerInScan(Reader& in) {
  while (!in.AtEnd()) {
    if (in.Next() != 0xFF) continue;
    int code = in.Next();
    while (code == 0xFF) code = in.Next();
    if (code != 0) return code;
  }
  return kEndOfImage;
}

bool TablesFit(Reader& in, size_t end) {
  while (in.at() < end) {
    in.Next();  // table class and destination
    int codes = 0;
    for (int length = 0; length < 16; ++length) codes += in.Next();
    if (codes > 256) return false;
    in.Skip(static_cast<size_t>(codes));
  }
  return true;
}

bool IsRestart(int marker) { return marker >= 0xD0 && marker <= 0xD7; }

}  // namespace

bool JpegHuffmanTablesFit(const std::vector<uint8_t>& encoded) {
  Reader in(encoded);
  if (NextMarker(in) != kStartOfImage) return true;
  bool inScan = false;
  while (!in.AtEnd()) {
    const int marker = inScan ? NextMarkerInScan(in) : NextMarker(in);
    if (marker == kEndOfImage) return true;
    if (marker == kNoMarker || IsRestart(marker)) continue;
    const size_t length = static_cast<size_t>(in.Next()) << 8 | static_cast<size_t>(in.Next());
    const size_t end = in.at() + (length >= 2 ? length - 2 : 0);
    if (marker == kHuffmanTables && !TablesFit(in, end)) return false;
    in.SeekTo(end);
    inScan = marker == kStartOfScan;
  }
  return true;
}
