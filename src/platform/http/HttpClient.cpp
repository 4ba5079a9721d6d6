/*
 * Runs HTTP GETs on one worker thread through a curl multi handle. Get puts a request in a
 * mutex-guarded list and wakes the worker, which takes the list, starts the transfers, drives them
 * and finishes each one's shared Transfer. The caller holds that Transfer from the start. Apart
 * from wake-ups, the multi handle is used by the worker alone until it has been joined.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <string_view>
#include <utility>

namespace platform::http {

struct PendingGet {
  std::string url;
  Limits limits;
  std::shared_ptr<Transfer> transfer;
};

// A GET the worker runs: its easy handle writes into this entry, which stays at one address.
struct RunningGet {
  PendingGet get;
  CURL* easy = nullptr;
  std::vector<uint8_t> body;
  char errorText[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;

  void Finish(Response response) { get.transfer->Finish(std::move(response)); }
};

namespace {

// Upper bound for one wait; socket activity, curl's own timers or a wake-up end it sooner.
constexpr int kIdlePollMs = 1000;

// A function-local static is initialised once even when several threads arrive together, so later
// clients skip the global set-up.
void InitialiseCurlOnce() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

bool IsWebUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

Response Failed(std::string error) {
  Response response;
  response.error = std::move(error);
  return response;
}

// Stops the transfer (curl reports a write error) once the body would pass its cap, which also
// covers answers that do not announce their length.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto& running = *static_cast<RunningGet*>(user);
  const size_t bytes = size * count;
  // A chunk is taken whole or not at all: with a cap of 100 and 90 bytes held, 16 more would make
  // 106, so nothing is added and the transfer ends.
  if (running.body.size() + bytes > running.get.limits.maxBytes) {
    running.tooLarge = true;
    return 0;
  }
  running.body.insert(running.body.end(), data, data + bytes);
  return bytes;
}

void Configure(RunningGet& running) {
  CURL* easy = running.easy;
  const Limits& limits = running.get.limits;
  curl_easy_setopt(easy, CURLOPT_URL, running.get.url.c_str());
  // Both the first address and redirect targets are held to these schemes, so a server cannot
  // redirect to a local file.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
  // Refuses an answer whose announced length is over the cap; AppendBody enforces the same cap on
  // bytes that arrive.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Statuses of 400 and above become errors, so their body is not delivered as a success.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  // Keeps curl from using signals for timeouts, which do not suit a program with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &running);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, running.errorText);
  // Lets FinishDone get from curl's handle back to its entry.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &running);
}

Response ResponseOf(RunningGet& running, CURLcode result) {
  Response response;
  // The status is read before the result is judged, so a failed response can still carry one such
  // as 404.
  curl_easy_getinfo(running.easy, CURLINFO_RESPONSE_CODE, &response.status);
  if (result == CURLE_OK) {
    response.ok = true;
    response.body = std::move(running.body);
  } else if (running.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    response.error = "response larger than " + std::to_string(running.get.limits.maxBytes) + " bytes";
  } else {
    // The buffer holds curl's detailed message; when it is empty the general text for the code
    // stands in.
    response.error = running.errorText[0] ? running.errorText : curl_easy_strerror(result);
  }
  return response;
}

void Start(CURLM* multi, std::vector<PendingGet> gets, std::vector<std::unique_ptr<RunningGet>>& running) {
  for (PendingGet& get : gets) {
    // Curl keeps raw pointers into the entry, so it lives on the heap: growth of the vector moves
    // only the owning pointers.
    auto entry = std::make_unique<RunningGet>();
    entry->get = std::move(get);
    entry->easy = curl_easy_init();
    if (!entry->easy) {
      entry->Finish(Failed("cannot start a transfer"));
      continue;
    }
    Configure(*entry);
    curl_multi_add_handle(multi, entry->easy);
    running.push_back(std::move(entry));
  }
}

// The handle must leave the multi handle before it is cleaned up. The null left in `easy` marks
// the entry for removal from the list.
void End(CURLM* multi, RunningGet& entry, Response response) {
  curl_multi_remove_handle(multi, entry.easy);
  curl_easy_cleanup(entry.easy);
  entry.easy = nullptr;
  entry.Finish(std::move(response));
}

void FinishDone(CURLM* multi, std::vector<std::unique_ptr<RunningGet>>& running) {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    RunningGet* entry = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &entry);
    // ResponseOf is evaluated before End runs, while the handle and the message are still valid;
    // removing the handle invalidates both for this use.
    End(multi, *entry, ResponseOf(*entry, message->data.result));
  }
  std::erase_if(running, [](const auto& entry) { return entry->easy == nullptr; });
}

}  // namespace

// The response is stored before the release store, so a thread that sees done_ set through an
// acquire load also sees the complete response.
void Transfer::Finish(Response response) {
  response_ = std::move(response);
  done_.store(true, std::memory_order_release);
}

HttpClient::HttpClient() {
  InitialiseCurlOnce();
  multi_ = curl_multi_init();
  if (multi_) worker_ = std::thread([this] { Work(); });
}

// The flag is set first and the worker woken, so the join does not wait out a full poll. Requests
// the worker never took are cancelled last, when no other thread touches the list.
HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (!multi_) return;
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  for (PendingGet& get : pending_) get.transfer->Finish(Failed("cancelled"));
}

// Failures found here come back as an already finished Transfer, so the caller handles them like
// any other answer and never gets null.
std::shared_ptr<const Transfer> HttpClient::Get(const std::string& url, const Limits& limits) {
  auto transfer = std::make_shared<Transfer>();
  if (!IsWebUrl(url)) {
    transfer->Finish(Failed("not an http or https address: " + url));
    return transfer;
  }
  if (!multi_) {
    transfer->Finish(Failed("the network library could not start"));
    return transfer;
  }
  {
    std::lock_guard lock(mutex_);
    pending_.push_back({url, limits, transfer});
  }
  // A wake-up sent while the worker is not polling makes its next poll return at once, so a
  // request queued just before the wait is not delayed.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return transfer;
}

std::vector<PendingGet> HttpClient::TakePending() {
  std::lock_guard lock(mutex_);
  // Once stopping, the list is left as it is for the destructor to cancel.
  if (stopping_) return {};
  return std::exchange(pending_, {});
}

void HttpClient::Work() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<RunningGet>> running;
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    Start(multi, TakePending(), running);
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    FinishDone(multi, running);
    curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
  }
  // Transfers still under way are finished too, so nobody holding one waits forever.
  for (auto& entry : running) End(multi, *entry, Failed("cancelled"));
}

}  // namespace platform::http
