/*
 * Answers HTTP requests with prepared routes. One thread accepts connections and gives each its
 * own thread, which reads the request, counts the hit, copies the route, waits out its delay,
 * answers and closes. One mutex guards the routes, the hits and the stop flag, and it is never
 * held while sending.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>


namespace {

// Returns the second word of the request line: "GET /a HTTP/1.1" gives "/a". The result is empty
// if the client closes or fails before the blank line that ends the headers.
std::string ReadRequestPath(int client) {
  std::string request;
  char buffer[1024];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    const ssize_t got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return {};
    request.append(buffer, static_cast<size_t>(got));
  }
  const size_t start = request.find(' ');
  const size_t end = request.find(' ', start + 1);
  if (start == std::string::npos || end == std::string::npos) return {};
  return request.substr(start + 1, end - start - 1);
}

void SendAll(int client, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL turns a client that hung up into an error return; otherwise SIGPIPE could end
    // the test program.
    const ssize_t n = send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

std::string Answer(const LocalHttpServer::Route& route) {
  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Test\r\n";
  head += "Content-Type: " + route.contentType + "\r\n";
  head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
  head += "Connection: close\r\n\r\n";
  // The header above still announces the full size, so a truncated body of 10 bytes sends 5 and
  // then the connection closes early.
  return head + (route.truncate ? route.body.substr(0, route.body.size() / 2) : route.body);
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 64);
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  shutdown(listener_, SHUT_RDWR);
  close(listener_);
  // The acceptor must end first, because it adds to the connection list that the next loop walks.
  // The mutex is not held here, since the threads being joined need it to finish.
  acceptor_.join();
  for (std::thread& connection : connections_) connection.join();
}

void LocalHttpServer::Set(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

void LocalHttpServer::Remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  routes_.erase(path);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto found = hits_.find(path);
  return found == hits_.end() ? 0 : found->second;
}

void LocalHttpServer::Accept() {
  while (true) {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // The lock is taken only after accept returns; held during the wait, it would block every
    // other user of the mutex.
    std::lock_guard lock(mutex_);
    if (client < 0 || stopping_) {
      if (client >= 0) close(client);
      return;
    }
    connections_.emplace_back([this, client] { Serve(client); });
  }
}

bool LocalHttpServer::SleepUnlessStopped(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  // The wait gives true once stopping, hence the negation; a zero delay returns at once.
  return !stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

void LocalHttpServer::Serve(int client) {
  const std::string path = ReadRequestPath(client);
  Route route{.status = 404, .body = "not found"};
  {
    std::lock_guard lock(mutex_);
    ++hits_[path];
    // The route is copied so that the delay and the sending run without the lock, even if a test
    // replaces it meanwhile.
    if (const auto found = routes_.find(path); found != routes_.end()) route = found->second;
  }
  if (SleepUnlessStopped(route.delay)) SendAll(client, Answer(route));
  shutdown(client, SHUT_RDWR);
  close(client);
}
