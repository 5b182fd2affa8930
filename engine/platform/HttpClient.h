#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/platform/HttpRequest.h"

namespace engine {

// Sends HTTP requests without ever blocking a frame: transfers advance in Poll, which the
// frame loop runs once per frame for every live client (PollAll), and each completion runs
// there, on the main thread. No threads of our own. Destroying the client cancels its
// transfers without calling their completions.
class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;
  using RequestId = uint64_t;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts `request`; `done` runs from a later Poll, never inside Send, also when the request
  // fails at once. Returns an id for Cancel.
  RequestId Send(HttpRequest request, Completion done);
  // Stops a request; its completion never runs. False when it already finished or is unknown.
  bool Cancel(RequestId id);
  // Requests started and not yet completed.
  int InFlight() const;

  // Advances this client's transfers without waiting and runs the completions of those done.
  void Poll();
  // Polls every live client; the frame loop calls this once per frame.
  static void PollAll();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
