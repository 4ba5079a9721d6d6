#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for tests that fetch over real sockets.
// Each path answers as its route says; unknown paths get 404. Every connection is served on a
// thread of its own, so a slow route does not hold up the others; stopping wakes slow routes.
class LocalHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body{};
    std::string contentType = "application/octet-stream";
    std::chrono::milliseconds delay{0};  // before the answer starts
    bool truncate = false;               // announce the whole length, send half, close
    std::string location{};              // a Location header (for redirects)
  };

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  void Set(const std::string& path, Route route);
  void Remove(const std::string& path);
  std::string Url(const std::string& path) const;
  int port() const { return port_; }
  // How many requests asked for `path` so far.
  int Hits(const std::string& path) const;

 private:
  void Accept();
  void Serve(int client);
  bool SleepUnlessStopped(std::chrono::milliseconds delay);

  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};
