/*
 * Runs an httplib server on its own thread, records each GET or POST it handles and answers by the
 * route set for the path. The constructor binds the port, starts the loop and waits until it runs;
 * the destructor wakes waiting answers, stops the loop and joins it. Answer runs on server threads
 * while a test calls Serve, Requests or RequestCount, so routes, records and the stop flag share
 * one mutex. Apart from the waits, that lock is held only for recording and lookup, not while a
 * body is sent.
 */
#include "tests/support/LocalHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace grindleby::test {
namespace {

// The most one provider call sends, so a huge body is never held whole: the default 8 MiB goes out
// as 128 pieces of this size.
constexpr std::size_t kChunkBytes = 64 * 1024;

// Passing both ends makes names of different length unequal. The casts are needed because tolower
// is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

}  // namespace

// Scans instead of using find(), because the map's keys compare with case. An absent header and
// one with an empty value both give an empty string.
std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameName(key, name)) return value;
  }
  return {};
}

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {
  // One request per connection: no idle keep-alive connection holds a worker at shutdown.
  server_->set_keep_alive_max_count(1);
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); };
  // The pattern matches any path, so requests for unknown paths also reach Answer and are recorded
  // before their 404.
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  // Binding before the thread starts means the port is known to Url() as soon as the constructor
  // returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("LocalHttpServer: cannot bind a port on 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the loop runs would be lost, and the loop would then never end.
  while (!server_->is_running()) std::this_thread::yield();
}

LocalHttpServer::~LocalHttpServer() {
  {
    // Setting the flag under the mutex keeps a waiter from testing it, missing the notification
    // and then sleeping on. This must come before the join, which would otherwise wait for a
    // hanging answer.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LocalHttpServer::Serve(const std::string& path, ServerRoute route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

std::string LocalHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> LocalHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int LocalHttpServer::RequestCount(std::string_view path) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const RecordedRequest& r) { return r.path == path; }));
}

void LocalHttpServer::Answer(const httplib::Request& request, httplib::Response& response) {
  ServerRoute route;
  bool known = false;
  {
    std::unique_lock lock(mutex_);
    // Recorded before any wait, so a test can see a hanging request while it still hangs.
    RecordedRequest recorded{request.method, request.path, {}, request.body};
    for (const auto& [name, value] : request.headers) recorded.headers.emplace(name, value);
    requests_.push_back(std::move(recorded));
    if (auto it = routes_.find(request.path); it != routes_.end()) {
      // A copy, because the waits below release the lock and Serve may replace the entry
      // meanwhile.
      route = it->second;
      known = true;
    }
    if (known && route.behaviour == ServerBehaviour::Hang) {
      // Waiting releases the mutex, so other requests and the test's own calls go on while this
      // one hangs.
      released_.wait(lock, [this] { return stopping_; });
      response.status = 503;
      return;
    }
    if (known && route.behaviour == ServerBehaviour::Slow) {
      // Ends early when the server stops; either way the normal answer follows.
      released_.wait_for(lock, std::chrono::milliseconds(route.delayMs), [this] { return stopping_; });
    }
  }
  if (!known) {
    response.status = 404;
    response.set_content("not found", "text/plain");
    return;
  }

  switch (route.behaviour) {
    case ServerBehaviour::Ok:
    case ServerBehaviour::Slow:
    case ServerBehaviour::Status:
    case ServerBehaviour::Hang:
      response.status = route.status;
      response.set_content(route.body, route.contentType);
      return;
    case ServerBehaviour::Garbage:
      response.status = 200;
      // The length is passed because the text contains a zero byte, where a plain C string would
      // end.
      response.set_content(std::string("\x01\xff{\"unterminated\": [1, 2,\x00\x7f garbage", 36), "application/json");
      return;
    case ServerBehaviour::WrongType:
      response.status = 200;
      response.set_content(route.body, "text/html");
      return;
    case ServerBehaviour::Truncated: {
      const std::string body = route.body;
      // Shared, so that copies of the provider see the same flag. With the 9-byte body {"key":1}
      // the header announces 1009 bytes, the first call sends 9 and the second closes the
      // connection.
      auto sent = std::make_shared<bool>(false);
      response.status = 200;
      response.set_content_provider(body.size() + 1000, route.contentType,
                                    [body, sent](size_t, size_t, httplib::DataSink& sink) {
                                      if (*sent) return false;  // false closes the connection
                                      *sent = true;
                                      return sink.write(body.data(), body.size());
                                    });
      return;
    }
    case ServerBehaviour::Dropped: {
      // The 9-byte default body is cut to 4 bytes. The second call returns false without done(),
      // so the closing chunk is not sent.
      const std::string half = route.body.substr(0, route.body.size() / 2);
      response.status = 200;
      auto sent = std::make_shared<bool>(false);
      response.set_chunked_content_provider(route.contentType, [half, sent](size_t, httplib::DataSink& sink) {
        if (*sent) return false;
        *sent = true;
        return sink.write(half.data(), half.size());
      });
      return;
    }
    case ServerBehaviour::Huge:
    case ServerBehaviour::HugeAnnounced: {
      const std::size_t total = route.hugeBytes;
      auto chunk = std::make_shared<std::string>(kChunkBytes, 'x');
      // Providers run after Answer has returned, so they hold the size and the shared chunk by
      // value.
      auto provide = [total, chunk](size_t offset, httplib::DataSink& sink) {
        if (offset >= total) {
          sink.done();
          return true;
        }
        // The last piece is cut to fit: a total of 100000 bytes goes out as 65536 and then 34464.
        const std::size_t bytes = std::min(kChunkBytes, total - offset);
        return sink.write(chunk->data(), bytes);
      };
      response.status = 200;
      if (route.behaviour == ServerBehaviour::Huge) {
        response.set_chunked_content_provider("application/json", provide);
      } else {
        response.set_content_provider(total, "application/json",
                                      [provide](size_t offset, size_t, httplib::DataSink& sink) { return provide(offset, sink); });
      }
      return;
    }
  }
}

}  // namespace grindleby::test
