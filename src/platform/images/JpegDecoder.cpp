// JPEG through libjpeg-turbo. libjpeg reports a fatal error by calling error_exit, which must
// not return; here it jumps back to the decode that is running, which then releases the
// decompressor and refuses the image. Warnings (a truncated scan, say) are not fatal: libjpeg
// fills in what is missing, as other viewers do.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/images/ImageDecoders.h"

namespace platform::images {
namespace {

// A progressive JPEG of a few kilobytes can hold thousands of scans, each a full pass over the
// image; real images use about ten.
constexpr int kMaxScans = 500;

struct JpegErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf fatal{};
  char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void JumpOnFatalError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->fatal, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

void LimitScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
    std::longjmp(errors->fatal, 1);
  }
}

// One decompressor with its error handling; destroyed however the decode ends. The caller
// arms `errors.fatal` with setjmp before each call into libjpeg.
struct JpegReading {
  JpegErrors errors;
  jpeg_progress_mgr progress{};
  jpeg_decompress_struct info{};

  explicit JpegReading(std::span<const uint8_t> encoded) {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOnFatalError;
    errors.manager.emit_message = IgnoreMessage;
    jpeg_create_decompress(&info);
    progress.progress_monitor = LimitScans;
    info.progress = &progress;
    jpeg_mem_src(&info, encoded.data(), static_cast<unsigned long>(encoded.size()));
  }
  ~JpegReading() { jpeg_destroy_decompress(&info); }
  JpegReading(const JpegReading&) = delete;
  JpegReading& operator=(const JpegReading&) = delete;

  std::string Reason() const { return std::string("expected a JPEG image (") + errors.message + ")"; }
};

// Print-ready JPEGs are CMYK, stored inverted as Adobe writes them; each ink's share of white,
// times the black's, is the matching red, green or blue. Converts a row in place, four bytes a pixel.
void CmykRowToRgba(uint8_t* row, size_t pixels) {
  for (uint8_t* p = row; p < row + pixels * 4; p += 4) {
    const unsigned black = p[3];
    for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>((p[i] * black + 127) / 255);
    p[3] = 255;
  }
}

enum class Outcome { Decoded, Oversized, Failed };

// The decode itself. Its results go through references to the caller's objects, so that after a
// jump back to the setjmp here they hold what was last stored, not stale registers; nothing in
// this frame outlives a jump.
Outcome DecodeInto(JpegReading& reading, int maxSide, DecodedImage& decoded) {
  if (setjmp(reading.errors.fatal)) return Outcome::Failed;
  jpeg_decompress_struct& info = reading.info;
  jpeg_read_header(&info, TRUE);
  if (info.image_width > static_cast<JDIMENSION>(maxSide) || info.image_height > static_cast<JDIMENSION>(maxSide)) {
    return Outcome::Oversized;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  decoded.width = static_cast<int>(info.output_width);
  decoded.height = static_cast<int>(info.output_height);
  const size_t rowBytes = static_cast<size_t>(decoded.width) * 4;
  decoded.rgba.resize(rowBytes * static_cast<size_t>(decoded.height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = decoded.rgba.data() + info.output_scanline * rowBytes;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) {
      std::snprintf(reading.errors.message, sizeof reading.errors.message, "no more rows");
      return Outcome::Failed;
    }
    if (cmyk) CmykRowToRgba(row, static_cast<size_t>(decoded.width));
  }
  jpeg_finish_decompress(&info);
  return Outcome::Decoded;
}

}  // namespace

std::optional<ImageSize> ReadJpegSize(std::span<const uint8_t> encoded) {
  JpegReading reading(encoded);
  if (setjmp(reading.errors.fatal)) return std::nullopt;
  jpeg_read_header(&reading.info, TRUE);
  return ImageSize{static_cast<int>(reading.info.image_width), static_cast<int>(reading.info.image_height)};
}

std::optional<DecodedImage> DecodeJpeg(std::span<const uint8_t> encoded, int maxSide, std::string* error) {
  JpegReading reading(encoded);
  DecodedImage decoded;
  switch (DecodeInto(reading, maxSide, decoded)) {
    case Outcome::Decoded: return decoded;
    case Outcome::Oversized:
      if (error) {
        *error = OversizeReason(
            {static_cast<int>(reading.info.image_width), static_cast<int>(reading.info.image_height)}, maxSide);
      }
      break;
    case Outcome::Failed:
      if (error) *error = reading.Reason();
      break;
  }
  return std::nullopt;
}

}  // namespace platform::images
