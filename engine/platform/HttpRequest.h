#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP(S) request. Certificates are always checked; there is no switch to turn that off.
struct HttpRequest {
  enum class Method { Get, Post };

  Method method = Method::Get;
  std::string url;
  // Extra header lines as name and value; a name or value holding CR or LF fails the request.
  std::vector<std::pair<std::string, std::string>> headers;
  // Sent with a POST, as is; set the content type in `headers` (PostJson does).
  std::string body;
  // Time to establish the connection, and for the whole exchange, in milliseconds.
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  // The most body bytes accepted; a longer (or longer-announced) response fails as TooLarge.
  std::size_t maxBodyBytes = 1024 * 1024;

  static HttpRequest Get(std::string url);
  // A POST of `json` with the content type "application/json".
  static HttpRequest PostJson(std::string url, std::string json);
};

// Why a request got no complete response. An HTTP status of 4xx or 5xx is not one of these:
// the exchange worked and the status says the rest.
enum class HttpError {
  None,
  BadRequest,      // malformed URL, unsupported scheme or a header with a line break
  CannotConnect,   // name not resolved or connection refused
  TimedOut,        // the connect or the total time-out ran out
  ConnectionLost,  // the server closed or reset the connection before answering in full
  Truncated,       // fewer body bytes arrived than the server announced
  TooLarge,        // the body is larger than maxBodyBytes
  Certificate,     // TLS set-up or the server's certificate was refused
  Cancelled,       // the client was destroyed or the request cancelled (never reported)
  Failed,          // anything else the transfer library reports
};

const char* HttpErrorName(HttpError error);

struct HttpResponse {
  HttpError error = HttpError::None;
  // The transfer library's reason when error is set; never holds the URL's query.
  std::string errorText;
  long status = 0;
  std::string contentType;
  std::string body;

  // A complete response with a 2xx status.
  bool Succeeded() const { return error == HttpError::None && status >= 200 && status < 300; }
  // One short phrase for a log line: "HTTP 500", "timed out (...)".
  std::string Describe() const;
};

}  // namespace engine
