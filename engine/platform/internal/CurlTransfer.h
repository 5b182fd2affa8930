#pragma once

#include <cstddef>
#include <string>

#include <curl/curl.h>

#include "engine/platform/HttpRequest.h"

namespace engine {

// One request's curl easy handle, its header list and the body it receives. Owned by the
// HttpClient while the multi handle drives it.
class CurlTransfer {
 public:
  CurlTransfer() = default;
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Builds the easy handle for `request`; on a fault returns it (BadRequest, Failed) with
  // `reason` set and no handle.
  HttpError Prepare(const HttpRequest& request, std::string& reason);
  CURL* Handle() const { return easy_; }
  // The response once curl reported `result` for this transfer.
  HttpResponse Finish(CURLcode result);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);

  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::string body_;
  std::size_t maxBodyBytes_ = 0;
  bool overflowed_ = false;
  long connectTimeoutMs_ = 0;
  long totalTimeoutMs_ = 0;
};

// Sets up curl for the process once; safe to call often.
void EnsureCurlReady();

}  // namespace engine
