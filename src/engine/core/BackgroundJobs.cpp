/*
 * Keeps a fixed set of threads waiting on one queue, whose jobs they take in posting order; lock_
 * guards the queue and the stop flag.
 */
#include "engine/core/BackgroundJobs.h"

#include <algorithm>

BackgroundJobs& BackgroundJobs::Shared() {
  // The core count may be reported as 0; raising it to 2 still leaves one worker.
  static BackgroundJobs pool(std::max(std::thread::hardware_concurrency(), 2u) - 1);
  return pool;
}

BackgroundJobs::BackgroundJobs(unsigned workers) {
  workers_.reserve(workers);
  for (unsigned i = 0; i < std::max(workers, 1u); ++i) workers_.emplace_back([this] { Work(); });
}

BackgroundJobs::~BackgroundJobs() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void BackgroundJobs::Post(std::packaged_task<void()> job) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void BackgroundJobs::Work() {
  for (;;) {
    std::packaged_task<void()> job;
    {
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // Run outside the lock, so other workers can take jobs and this one may post more.
    job();
  }
}
