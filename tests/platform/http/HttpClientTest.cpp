/*
 * Runs HttpClient against a local test server and checks how transfers end. Get hands back a
 * shared Transfer, and Await polls it until it is done and returns its Response. The Limits given
 * with a request bound its time, size and redirects, and faults are reported in the Response. The
 * last test ends the client during a request and expects the transfer to be finished already.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/LocalHttpServer.h"
#include "platform/http/HttpClient.h"

namespace platform::http {
namespace {

using namespace std::chrono_literals;

// The result is a reference, so the transfer must stay alive while it is read. The deadline turns
// a transfer that never ends into a test failure instead of a hang.
const Response& Await(const std::shared_ptr<const Transfer>& transfer) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!transfer->done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(transfer->done());
  return transfer->response();
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the client goes before the server and its transfers
  // do not outlive the server they talk to.
  LocalHttpServer server;
  HttpClient client;
  // Generous enough for a loaded machine; the timeout case has a short limit of its own.
  Limits limits{.connectTimeout = 10s, .totalTimeout = 20s, .maxBytes = 1000, .maxRedirects = 2};
  // Differs from the other limits only in its total time, 300 ms instead of 20 s.
  Limits impatient{.connectTimeout = 10s, .totalTimeout = 300ms, .maxBytes = 1000, .maxRedirects = 2};
};

TEST_F(HttpClientTest, GetsWholeBodiesAsTextAndBytes) {
  const std::string binary{"\x89PNG\0\r\n", 7};
  server.Set("/text", {.body = "{\"Version\": 3}"});
  server.Set("/bytes", {.body = binary});
  // Both requests are started before either is awaited, so they may be under way together.
  // Awaiting a finished transfer again just returns its response.
  const auto text = client.Get(server.Url("/text"), limits);
  const auto bytes = client.Get(server.Url("/bytes"), limits);
  EXPECT_EQ(Await(text).Text(), "{\"Version\": 3}");
  EXPECT_TRUE(Await(text).ok);
  EXPECT_EQ(Await(text).status, 200);
  EXPECT_EQ(Await(bytes).body, std::vector<uint8_t>(binary.begin(), binary.end()));
}

TEST_F(HttpClientTest, EveryFaultEndsAsAFailureWithAReason) {
  server.Set("/missing", {.status = 404, .body = "gone"});
  server.Set("/broken", {.status = 500, .body = "oops"});
  server.Set("/slow", {.body = "late", .delay = 60s});
  server.Set("/truncated", {.body = std::string(200, 'x'), .truncate = true});
  // One byte more than maxBytes allows.
  server.Set("/huge", {.body = std::string(1001, 'x')});
  // The address redirects to itself, so it runs past the two redirects allowed.
  server.Set("/loop", {.status = 302, .location = "/loop"});
  // The limit to web addresses has to hold for a redirect's target as well as for the address
  // passed to Get.
  server.Set("/to-file", {.status = 302, .location = "file:///etc/passwd"});
  struct Case {
    std::string url;
    std::string reasonHolds;
  };
  const std::vector<Case> cases = {
      {server.Url("/missing"), "404"},
      {server.Url("/broken"), "500"},
      {server.Url("/slow"), "timed out"},
      {server.Url("/truncated"), ""},
      {server.Url("/huge"), "larger than 1000 bytes"},
      {server.Url("/loop"), "edirect"},
      {server.Url("/to-file"), ""},
      {"http://127.0.0.1:9/none", ""},  // nothing listens on the discard port
      {"file:///etc/passwd", "not an http or https address"},
      {"ftp://127.0.0.1/x", "not an http or https address"},
  };
  std::vector<std::shared_ptr<const Transfer>> transfers;
  // The requests are all started first, so their waits overlap instead of adding up. Only the slow
  // address gets the short limit, which keeps a loaded machine from timing out the others.
  for (const Case& c : cases) transfers.push_back(client.Get(c.url, c.url.ends_with("/slow") ? impatient : limits));
  for (size_t i = 0; i < cases.size(); ++i) {
    const Response& response = Await(transfers[i]);
    EXPECT_FALSE(response.ok) << cases[i].url;
    // A failure carries no body even when the server sent one, as with the 404 and its text.
    EXPECT_TRUE(response.body.empty()) << cases[i].url;
    EXPECT_FALSE(response.error.empty()) << cases[i].url;
    EXPECT_NE(response.error.find(cases[i].reasonHolds), std::string::npos) << cases[i].url << ": " << response.error;
  }
}

TEST_F(HttpClientTest, FollowsRedirectsWithinTheLimit) {
  server.Set("/final", {.body = "here"});
  // One redirect, within the two allowed.
  server.Set("/hop", {.status = 301, .location = "/final"});
  EXPECT_EQ(Await(client.Get(server.Url("/hop"), limits)).Text(), "here");
}

TEST(HttpClient, EndingTheClientCancelsItsTransfersAtOnce) {
  LocalHttpServer server;
  server.Set("/slow", {.body = "late", .delay = 60s});
  // Declared outside the block so that the transfer can still be examined after its client is
  // gone.
  std::shared_ptr<const Transfer> transfer;
  const auto start = std::chrono::steady_clock::now();
  {
    HttpClient client;
    // The wait that follows lets the request reach the server, so the client ends in the middle of
    // a transfer and not before it has begun.
    transfer = client.Get(server.Url("/slow"));
    while (server.Hits("/slow") == 0) std::this_thread::sleep_for(1ms);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);  // far short of the answer's delay
  // Checked without Await: the transfer must be done by the time the client's destructor returns.
  ASSERT_TRUE(transfer->done());
  EXPECT_FALSE(transfer->response().ok);
  EXPECT_EQ(transfer->response().error, "cancelled");
}

}  // namespace
}  // namespace platform::http
