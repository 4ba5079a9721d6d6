#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::http {

struct PendingGet;

// What one GET may cost. A transfer that exceeds any of them fails with a reason.
struct Limits {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{20000};
  size_t maxBytes = 2 * 1024 * 1024;
  long maxRedirects = 3;
};

// The outcome of one GET: the whole body of a 2xx answer, or why there is none.
struct Response {
  bool ok = false;
  long status = 0;  // the HTTP status, 0 when no answer came
  std::vector<uint8_t> body;
  std::string error;

  std::string Text() const { return {body.begin(), body.end()}; }
};

// One GET in flight. The worker fills the response, then marks it done; the game thread polls
// done() (from a routine's wait) and reads the response only after it answered true.
class Transfer {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  const Response& response() const { return response_; }

 private:
  friend class HttpClient;
  friend struct RunningGet;
  void Finish(Response response);

  Response response_;
  std::atomic<bool> done_{false};
};

// GET over http and https on libcurl, run on a worker thread of its own so the game thread never
// waits on the network. TLS peers and host names are verified; redirects are followed up to the
// limit and only to http or https. Destroying the client ends the transfers still running (they
// finish as failed) and joins the worker.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<const Transfer> Get(const std::string& url, const Limits& limits = {});

 private:
  void Work();
  std::vector<PendingGet> TakePending();

  void* multi_;  // CURLM*, kept out of this header
  std::mutex mutex_;
  std::vector<PendingGet> pending_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::http
