#include "engine/core/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>

namespace {

// Jobs run off the calling thread and hand back their value or their error; a finished
// job reads as ready at once, with nothing left to wait for.
TEST(BackgroundJobs, JobsHandBackTheirResultsAndErrorsFromAWorker) {
  BackgroundJobs pool(2);
  const auto caller = std::this_thread::get_id();
  auto where = pool.Run([] { return std::this_thread::get_id(); });
  auto value = pool.Run([] { return std::string("rendered"); });
  auto failure = pool.Run([]() -> int { throw std::runtime_error("bad recipe"); });
  EXPECT_NE(where.get(), caller);
  EXPECT_EQ(value.get(), "rendered");
  EXPECT_THROW(failure.get(), std::runtime_error);
  auto done = pool.Run([] { return 7; });
  done.wait();
  EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

// Closing the pool lets the running job finish and drops the queued ones, whose
// futures then report a broken promise instead of hanging.
TEST(BackgroundJobs, ClosingFinishesTheRunningJobAndBreaksTheQueuedOnes) {
  std::future<int> running, queued;
  std::atomic<bool> started{false}, release{false};
  std::thread releaser;
  {
    BackgroundJobs pool(1);
    running = pool.Run([&] {
      started = true;
      while (!release) std::this_thread::yield();
      return 1;
    });
    queued = pool.Run([] { return 2; });
    while (!started) std::this_thread::yield();
    releaser = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      release = true;
    });
  }
  releaser.join();
  EXPECT_EQ(running.get(), 1);
  EXPECT_THROW(queued.get(), std::future_error);
}

}  // namespace
