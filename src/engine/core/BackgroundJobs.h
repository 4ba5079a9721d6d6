#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

// Runs jobs on a few long-lived worker threads and hands their results back as futures.
// Unlike a thread per job, reading a finished job's result costs the game thread no
// thread join (nor the unmapping of a stack), so a result first read in a frame is cheap.
class BackgroundJobs {
 public:
  // The process's shared pool: one worker per core but the game thread's, at least one.
  static BackgroundJobs& Shared();

  explicit BackgroundJobs(unsigned workers);
  // Jobs still queued are dropped (their futures report a broken promise); a running
  // job finishes first.
  ~BackgroundJobs();
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  template <class Work>
  std::future<std::invoke_result_t<Work>> Run(Work work) {
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    auto result = task.get_future();
    Post(std::packaged_task<void()>([task = std::move(task)]() mutable { task(); }));
    return result;
  }

 private:
  void Post(std::packaged_task<void()> job);
  void Work();

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};
