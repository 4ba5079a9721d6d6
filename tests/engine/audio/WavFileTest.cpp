/*
 * Builds WAV files in memory and checks that ReadWav turns the playable forms into 16-bit samples
 * and refuses the others with an error text. WavBuilder lays out the RIFF chunks from its fields,
 * so a test changes a field and passes on Bytes(). The last test goes through LoadAudioClip with
 * files on disk, where a refusal is a ContentError instead of a null clip.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/RiffWriting.h"
#include "engine/audio/WavFile.h"
#include "engine/core/ContentError.h"
#include "platform/TempFolder.h"

namespace {

// A WAV file built chunk by chunk, so tests can vary each part.
struct WavBuilder {
  // 1 is plain PCM. 0xfffe is the extensible form, whose actual format sits in the sub-format
  // field that Fmt appends.
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 11025;
  uint16_t bits = 8;
  std::vector<uint8_t> data;
  bool extraChunk = false;
  bool dataFirst = false;

  std::vector<uint8_t> Fmt() const {
    std::vector<uint8_t> c;
    PutTag(c, "fmt ");
    // The basic fields take 16 bytes; the extensible form adds a 2-byte length and the 22 bytes it
    // announces, making 40.
    PutU32(c, format == 0xfffe ? 40 : 16);
    PutU16(c, format);
    PutU16(c, channels);
    PutU32(c, rate);
    // Bytes per second, then bytes per frame: 16-bit stereo has 2 * 16 / 8 = 4 bytes in a frame.
    PutU32(c, rate * channels * bits / 8);
    PutU16(c, static_cast<uint16_t>(channels * bits / 8));
    PutU16(c, bits);
    if (format == 0xfffe) {
      // The 22 bytes are 2 for valid bits, 4 for the speaker mask and 16 for the sub-format,
      // written as 2 + 14.
      PutU16(c, 22);
      PutU16(c, bits);
      PutU32(c, 0);
      PutU16(c, 1);  // PCM sub-format
      for (int i = 0; i < 14; ++i) c.push_back(0);
    }
    return c;
  }
  std::vector<uint8_t> Data() const {
    std::vector<uint8_t> c;
    PutTag(c, "data");
    PutU32(c, static_cast<uint32_t>(data.size()));
    c.insert(c.end(), data.begin(), data.end());
    return c;
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    auto append = [&body](const std::vector<uint8_t>& c) { body.insert(body.end(), c.begin(), c.end()); };
    if (extraChunk) {
      PutTag(body, "LIST");
      // RIFF chunks are padded to an even length but the size leaves the pad out. A reader that
      // skipped only 3 bytes would take the pad for the start of the next tag.
      PutU32(body, 3);
      for (int i = 0; i < 4; ++i) body.push_back('x');  // 3 bytes and the pad byte
    }
    if (dataFirst) append(Data());
    append(Fmt());
    if (!dataFirst) append(Data());
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    // The RIFF size counts from the WAVE tag on, without the 8 bytes of tag and size before it.
    PutU32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
  }
};

TEST(WavFile, WrittenClipReadsBackExactly) {
  // Six interleaved samples make three stereo frames, and both 16-bit extremes must survive the
  // trip.
  auto stereo = AudioClip::FromSamples({0, 1000, -1000, 32767, -32768, 5}, 2, 44100);
  std::string error;
  auto back = ReadWav(WriteWav(*stereo), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->frequency(), 44100);
  EXPECT_EQ(back->sampleFrames(), 3);
  EXPECT_EQ(back->samples(), stereo->samples());
}

TEST(WavFile, ReadsEightBitAndExtensibleFormsPastOtherChunks) {
  WavBuilder eightBit;
  // 8-bit samples are unsigned around 128 and become (v - 128) * 256, so 192 gives 64 * 256.
  eightBit.data = {128, 255, 0, 192};
  eightBit.extraChunk = true;
  std::string error;
  auto clip = ReadWav(eightBit.Bytes(), &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples(), (std::vector<int16_t>{0, 127 * 256, -128 * 256, 64 * 256}));
  EXPECT_FLOAT_EQ(clip->length(), 4.0f / 11025.0f);

  WavBuilder extensible;
  extensible.format = 0xfffe;
  extensible.bits = 16;
  extensible.channels = 2;
  // Samples are little-endian: 0x0010 is 16 and 0xfff0 is -16.
  extensible.data = {0x10, 0x00, 0xf0, 0xff};
  clip = ReadWav(extensible.Bytes(), &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples(), (std::vector<int16_t>{16, -16}));
}

TEST(WavFile, RejectsWhatItCannotPlay) {
  // Starts from a file that would be accepted and applies one change, so that change alone is the
  // cause of the refusal.
  auto with = [](auto change) {
    WavBuilder b;
    b.data = {1, 2, 3, 4};
    change(b);
    return b.Bytes();
  };
  std::vector<std::vector<uint8_t>> bad = {
      {},
      {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '},
      with([](WavBuilder& b) { b.format = 3; }),
      with([](WavBuilder& b) { b.bits = 24; }),
      with([](WavBuilder& b) { b.channels = 6; }),
      with([](WavBuilder& b) { b.rate = 0; }),
      with([](WavBuilder& b) { b.dataFirst = true; }),
  };
  std::vector<uint8_t> truncated = with([](WavBuilder&) {});
  // The data chunk still announces 4 bytes but only 2 are left.
  truncated.resize(truncated.size() - 2);
  bad.push_back(truncated);
  std::vector<uint8_t> noData = with([](WavBuilder&) {});
  // Keeps the 12-byte RIFF header and the 24-byte fmt chunk, cutting exactly where the data chunk
  // would begin.
  noData.resize(12 + 24);
  bad.push_back(noData);
  for (size_t i = 0; i < bad.size(); ++i) {
    std::string error;
    EXPECT_FALSE(ReadWav(bad[i], &error)) << "case " << i;
    EXPECT_FALSE(error.empty()) << "case " << i;
  }
}

TEST(WavFile, LoaderReadsWavFilesAndNamesBadOnes) {
  platform::testing::TempFolder folder;
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the path is used.
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return folder / name;
  };
  WavBuilder good;
  good.data = {128, 128};
  EXPECT_EQ(LoadAudioClip(write("good.wav", good.Bytes()), "audio/good.wav")->sampleFrames(), 2);
  for (const std::string name : {"bad.wav", "bad.ogg"}) {
    try {
      LoadAudioClip(write(name, {1, 2, 3}), "audio/" + name);
      ADD_FAILURE() << name << " was accepted";
    } catch (const ContentError& e) {
      // The error must name the asset path given as second argument, not the temporary file.
      EXPECT_EQ(e.file(), "audio/" + name);
    }
  }
}

}  // namespace
