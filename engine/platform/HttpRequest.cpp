/*
 * Builds ready-made GET and JSON POST requests and turns errors and responses into short phrases
 * for log lines. The factories only fill in a request; nothing is checked or sent here.
 */
#include "engine/platform/HttpRequest.h"

namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
  HttpRequest request;
  request.method = Method::Post;
  request.url = std::move(url);
  request.body = std::move(json);
  request.headers.emplace_back("Content-Type", "application/json");
  return request;
}

const char* HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::BadRequest: return "bad request";
    case HttpError::CannotConnect: return "cannot connect";
    case HttpError::TimedOut: return "timed out";
    case HttpError::ConnectionLost: return "connection lost";
    case HttpError::Truncated: return "truncated";
    case HttpError::TooLarge: return "too large";
    case HttpError::Certificate: return "certificate refused";
    case HttpError::Cancelled: return "cancelled";
    case HttpError::Failed: return "failed";
  }
  // Reached only when `error` holds a number outside the enumerators, such as one cast from an
  // integer.
  return "failed";
}

// The error wins over the status: TimedOut with the text "x" gives "timed out (x)", even if a
// status was stored.
std::string HttpResponse::Describe() const {
  if (error == HttpError::None) return "HTTP " + std::to_string(status);
  std::string text = HttpErrorName(error);
  if (!errorText.empty()) text += " (" + errorText + ")";
  return text;
}

}  // namespace engine
