#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestClips.h"
#include "engine/audio/OpenAlBackend.h"

namespace {

// Runs on OpenAL Soft's own silent driver (the test runner sets ALSOFT_DRIVERS=null),
// so the real device path is exercised without a sound card.
TEST(OpenAlBackend, PlaysAClipToItsEnd) {
  auto backend = OpenAlBackend::Open(4);
  if (!backend) GTEST_SKIP() << "OpenAL Soft has no device here";
  auto clip = ToneClip(0.1f);
  VoiceMix mix;
  mix.direction = {1, 0, 0};
  backend->Start(2, *clip, mix);
  EXPECT_TRUE(backend->IsPlaying(2));
  EXPECT_FALSE(backend->IsPlaying(1));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (backend->IsPlaying(2) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(backend->IsPlaying(2));
  mix.loop = true;
  backend->Start(2, *clip, mix);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_TRUE(backend->IsPlaying(2));
  backend->Stop(2);
  EXPECT_FALSE(backend->IsPlaying(2));
}

}  // namespace
