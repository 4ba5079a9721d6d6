/*
 * Feeds PNG and JPEG bytes to DecodeImage and ReadImageSize and checks the pixels, sizes or errors
 * that come back. Most inputs are encoded in memory by Png and Jpeg, then cut short, damaged or
 * given a false size; the CMYK picture is read from disk. A decoded image holds four bytes a pixel
 * with the top row first, so its data is width x height x 4 bytes long. A refusal gives no image
 * and puts the reason in the error string.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "platform/images/ImageDecoding.h"

namespace platform::images {
namespace {

using ::testing::HasSubstr;

constexpr int kMaxSide = 8192;

// Receives encoded bytes from stb_image_write, with context being the vector passed to the writer.
// The writer may deliver its output in several pieces, so each is added at the end.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// Rows are packed without padding, w * channels bytes each, so pixels must hold w * h * channels
// bytes.
std::vector<uint8_t> Png(int w, int h, int channels, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> png;
  EXPECT_TRUE(stbi_write_png_to_func(Append, &png, w, h, channels, pixels.data(), w * channels));
  return png;
}

// Every sample has the same value, so the lossy encoding at quality 90 changes it little and tests
// can compare with a small tolerance.
std::vector<uint8_t> Jpeg(int w, int h, int channels, uint8_t value) {
  const std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * channels, value);
  std::vector<uint8_t> jpeg;
  EXPECT_TRUE(stbi_write_jpg_to_func(Append, &jpeg, w, h, channels, pixels.data(), 90));
  return jpeg;
}

// Rewrites the size in a JPEG's start-of-frame segment.
void ClaimJpegSize(std::vector<uint8_t>& jpeg, uint16_t w, uint16_t h) {
  // The search begins after the two-byte start marker, and the bound keeps the last write, at i +
  // 8, inside the data.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    // After the two marker bytes come two for the segment length and one for the sample precision,
    // so the height is at i + 5 and the width at i + 7, high byte first. A width of 8193 is
    // written as 0x20, 0x01.
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<uint8_t>(h >> 8);
      jpeg[i + 6] = static_cast<uint8_t>(h);
      jpeg[i + 7] = static_cast<uint8_t>(w >> 8);
      jpeg[i + 8] = static_cast<uint8_t>(w);
      return;
    }
  }
  ADD_FAILURE() << "no start-of-frame segment";
}

TEST(ImageDecoding, PngsOfEveryChannelCountBecomeRgbaTopRowFirst) {
  // Two rows: the top one dark, the bottom one light, in every channel the file has.
  for (int channels = 1; channels <= 4; ++channels) {
    std::vector<uint8_t> pixels(static_cast<size_t>(3) * 2 * channels, 200);
    // The first 3 * channels bytes are the top row of three pixels; the second row keeps 200.
    std::fill_n(pixels.begin(), 3 * channels, 10);
    std::string error;
    const auto image = DecodeImage(Png(3, 2, channels, pixels), kMaxSide, &error);
    ASSERT_TRUE(image) << channels << " channels: " << error;
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    ASSERT_EQ(image->rgba.size(), 3u * 2 * 4);
    // PNGs with two channels are grey with alpha and those with four are colour with alpha, so an
    // even count means the file has alpha. Without it the decoder must fill in 255.
    const bool hasAlpha = channels % 2 == 0;
    EXPECT_EQ(image->rgba[0], 10) << channels << " channels";
    EXPECT_EQ(image->rgba[3], hasAlpha ? 10 : 255) << channels << " channels";
    // Skips the top row, 3 pixels of 4 bytes, to reach the blue byte of the first pixel in the
    // second row. Reading 10 here would mean the rows were not in order.
    EXPECT_EQ(image->rgba[3 * 4 + 2], 200) << channels << " channels";
    EXPECT_EQ(image->rgba[3 * 4 + 3], hasAlpha ? 200 : 255) << channels << " channels";
  }
}

TEST(ImageDecoding, ColourAndGreyJpegsBecomeOpaqueRgba) {
  for (int channels : {1, 3}) {
    std::string error;
    const auto image = DecodeImage(Jpeg(16, 8, channels, 128), kMaxSide, &error);
    ASSERT_TRUE(image) << channels << " channels: " << error;
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    ASSERT_EQ(image->rgba.size(), 16u * 8 * 4);
    // JPEG is lossy, so colours get a tolerance, while the alpha is filled in by the decoder and
    // must be exact.
    EXPECT_NEAR(image->rgba[0], 128, 2);
    EXPECT_NEAR(image->rgba[1], 128, 2);
    EXPECT_EQ(image->rgba[3], 255);
  }
}

TEST(ImageDecoding, CmykJpegsBecomeRgb) {
  // Pure red in print inks, as an image editor saves it (Adobe's inverted CMYK).
  const auto jpeg = files::ReadBytes(DR_SOURCE_DIR "/tests/platform/images/fixtures/red_cmyk.jpg");
  ASSERT_TRUE(jpeg);
  std::string error;
  const auto image = DecodeImage(*jpeg, kMaxSide, &error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->rgba.size(), 4u * 2 * 4);
  // Treating the inks as not inverted, or as plain colour channels, would not give red here.
  EXPECT_NEAR(image->rgba[0], 255, 3);
  EXPECT_NEAR(image->rgba[1], 0, 3);
  EXPECT_NEAR(image->rgba[2], 0, 3);
  EXPECT_EQ(image->rgba[3], 255);
}

TEST(ImageDecoding, ClaimsPastTheLargestSideAreRefusedBeforeDecoding) {
  // A PNG header claiming 4 x 8193 pixels with no pixel data, and a JPEG rewritten to claim 8193 x 4.
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I',  'H',  'D',  'R', 0,
                                    0,    0,   4,   0,   0,    0x20, 0x01, 8,    2, 0, 0, 0,  0xb9, 0xe3, 0xa1, 0x06};
  std::vector<uint8_t> jpeg = Jpeg(8, 8, 3, 50);
  ClaimJpegSize(jpeg, 8193, 4);
  // ReadImageSize reports what the header claims without applying a limit; the refusal belongs to
  // DecodeImage, which is given kMaxSide.
  EXPECT_EQ(ReadImageSize(jpeg)->width, 8193);
  // Both claims are one pixel past the limit of 8192, one in height and one in width. The error
  // must name the size found, width first.
  for (const auto& [encoded, found] : {std::pair{png, "4x8193"}, std::pair{jpeg, "8193x4"}}) {
    std::string error;
    EXPECT_FALSE(DecodeImage(encoded, kMaxSide, &error));
    EXPECT_THAT(error, HasSubstr(found));
  }
}

TEST(ImageDecoding, DamagedFilesAreRefusedWithTheDecodersReason) {
  std::vector<uint8_t> badCrc = Png(2, 2, 3, std::vector<uint8_t>(12, 7));
  // The signature takes 8 bytes, the chunk's length and type 4 each, and its data 13, so the
  // checksum begins at byte 29.
  badCrc[29] ^= 0xFF;  // the header chunk's checksum
  std::vector<uint8_t> badTable = Jpeg(8, 8, 3, 50);
  // Inserted right after the start marker, so the decoder meets it before any of the valid
  // segments.
  badTable.insert(badTable.begin() + 2,
                  {0xFF, 0xC4, 0x00, 0x04, 0x13, 0xFF});  // a table of a class that is not DC or AC
  // Data that is neither format gets a general reason, while data recognised by its first bytes
  // but then found broken gets one naming its format. Two bytes are enough to be taken for a JPEG.
  const struct {
    std::vector<uint8_t> encoded;
    const char* reason;
  } cases[] = {
      {{}, "PNG or JPEG"},          {{'G', 'I', 'F', '8', '9', 'a'}, "PNG or JPEG"},
      {badCrc, "PNG image"},        {badTable, "JPEG image"},
      {{0xFF, 0xD8}, "JPEG image"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeImage(c.encoded, kMaxSide, &error)) << c.reason;
    EXPECT_THAT(error, HasSubstr(c.reason));
  }
}

TEST(ImageDecoding, EveryTruncationIsRefusedOrDecodesToItsFullSize) {
  // libjpeg fills in a scan cut short, so a truncated JPEG may still decode; a PNG cut
  // before the end of its pixel data (the 12-byte end chunk follows it) may not.
  const std::vector<uint8_t> png = Png(5, 3, 4, std::vector<uint8_t>(5 * 3 * 4, 99));
  const std::vector<uint8_t> jpeg = Jpeg(5, 3, 3, 99);
  const size_t pngPixelsEnd = png.size() - 12;
  // Pointers avoid copying the files and let the check below tell the PNG from the JPEG.
  for (const std::vector<uint8_t>* whole : {&png, &jpeg}) {
    // Tries every length from nothing up to one byte short of the whole file.
    for (size_t length = 0; length < whole->size(); ++length) {
      const std::vector<uint8_t> part(whole->begin(), whole->begin() + static_cast<long>(length));
      std::string error;
      const auto image = DecodeImage(part, kMaxSide, &error);
      // A cut inside the last 12 bytes loses only part of the end chunk, so there either outcome
      // is accepted.
      if (whole == &png && length < pngPixelsEnd) {
        EXPECT_FALSE(image) << length << " bytes of the PNG";
      }
      if (image) {
        // An image that does decode must have its full 5 x 3 x 4 = 60 bytes, however little of the
        // file was left.
        EXPECT_EQ(image->rgba.size(), 5u * 3 * 4) << length << " bytes";
      } else {
        EXPECT_FALSE(error.empty()) << length << " bytes";
      }
    }
  }
}

TEST(ImageDecoding, SizesAreReadFromTheHeaderAlone) {
  std::vector<uint8_t> png = Png(7, 5, 3, std::vector<uint8_t>(7 * 5 * 3, 1));
  // 33 bytes are the 8 of the signature plus 25 of the header chunk: 4 for length, 4 for type, 13
  // of data and 4 of checksum.
  png.resize(33);  // signature and header chunk only
  const auto pngSize = ReadImageSize(png);
  ASSERT_TRUE(pngSize);
  EXPECT_EQ(pngSize->width, 7);
  EXPECT_EQ(pngSize->height, 5);
  EXPECT_FALSE(ReadImageSize(std::vector<uint8_t>{'B', 'M', 0, 0}));
  // Begins like a JPEG but ends before any segment that could state a size, so no size is
  // returned.
  EXPECT_FALSE(ReadImageSize(std::vector<uint8_t>{0xFF, 0xD8, 0xFF}));
}

}  // namespace
}  // namespace platform::images
