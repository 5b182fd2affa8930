#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace grindleby::test {

// How a route of the LocalHttpServer answers.
enum class ServerBehaviour {
  Ok,              // `status` (200) with `body` and `contentType`
  Slow,            // the same after `delayMs`
  Hang,            // never answers until the server stops
  Status,          // `status` (say 500) with `body`
  Garbage,         // 200, "application/json", bytes that are no JSON at all
  Truncated,       // announces `body` plus 1000 bytes, sends `body`, then closes
  Huge,            // 200, `hugeBytes` bytes in chunks, no length announced
  HugeAnnounced,   // the same with the length announced up front
  WrongType,       // 200 with `body` served as "text/html"
  Dropped,         // starts a chunked answer with half of `body`, then closes the connection
};

struct ServerRoute {
  ServerBehaviour behaviour = ServerBehaviour::Ok;
  std::string body;
  std::string contentType = "application/json";
  int status = 200;
  int delayMs = 0;
  std::size_t hugeBytes = 8 * 1024 * 1024;

  static ServerRoute Json(std::string body) { return {ServerBehaviour::Ok, std::move(body)}; }
  static ServerRoute Misbehaving(ServerBehaviour behaviour, std::string body = "{\"key\":1}") {
    ServerRoute route;
    route.behaviour = behaviour;
    route.body = std::move(body);
    if (behaviour == ServerBehaviour::Status) route.status = 500;
    if (behaviour == ServerBehaviour::Slow) route.delayMs = 200;
    return route;
  }
};

// A request as the server saw it.
struct RecordedRequest {
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> headers;  // names as sent
  std::string body;

  std::string Header(std::string_view name) const;
};

// A real HTTP server on 127.0.0.1 and a free port, served from threads of the test, whose
// routes answer as they are told. Unknown paths get 404. Stopping (the destructor) releases
// every hanging or slow answer first, so it never waits on a test's misbehaving route.
class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Sets how `path` ("/config") answers from the next request on, for GET and POST alike.
  void Serve(const std::string& path, ServerRoute route);
  int Port() const { return port_; }
  // "http://127.0.0.1:<port><path>".
  std::string Url(std::string_view path) const;
  // Every request received so far, in arrival order.
  std::vector<RecordedRequest> Requests() const;
  int RequestCount(std::string_view path) const;

 private:
  void Answer(const httplib::Request& request, httplib::Response& response);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, ServerRoute> routes_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace grindleby::test
