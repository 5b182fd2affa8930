/*
 * Carries one HTTP request through libcurl: Prepare validates the headers and configures an easy
 * handle, OnBody collects the answer while the transfer runs, and Finish turns curl's result into
 * an HttpResponse. The limits copied in Prepare are used later by OnBody and by the error texts of
 * Finish. Curl holds a raw pointer to the object and to its header list, so the object must stay
 * alive and in place until the transfer has ended. Finish needs the handle that a successful
 * Prepare created.
 */
#include "engine/platform/internal/CurlTransfer.h"

#include <mutex>

namespace engine {
namespace {

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Judges the transfer, not the HTTP status: a 404 that arrives complete is CURLE_OK and gives
// None, with the status left for the caller to read.
HttpError ErrorOf(CURLcode result, bool overflowed) {
  switch (result) {
    case CURLE_OK:
      return HttpError::None;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpError::BadRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return HttpError::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::TimedOut;
    case CURLE_PARTIAL_FILE:
      return HttpError::Truncated;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpError::TooLarge;
    case CURLE_WRITE_ERROR:
      // Curl reports a write error when OnBody refuses data; the flag tells an exceeded size limit
      // from other write failures.
      return overflowed ? HttpError::TooLarge : HttpError::Failed;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      return HttpError::ConnectionLost;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return HttpError::Certificate;
    default:
      return HttpError::Failed;
  }
}

}  // namespace

void EnsureCurlReady() {
  static std::once_flag once;
  // call_once makes simultaneous callers wait until the initialisation has finished, so none of
  // them creates a handle too early.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::~CurlTransfer() {
  // The handle goes first because it still refers to the header list. Freeing a null list is
  // allowed, so a transfer that was never prepared needs no special case.
  if (easy_ != nullptr) curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
}

HttpError CurlTransfer::Prepare(const HttpRequest& request, std::string& reason) {
  for (const auto& [name, value] : request.headers) {
    // Curl takes each header as one "name: value" line. A line break would start another header,
    // and a colon in the name would move the point where the value begins. The test runs before a
    // handle exists, so a refusal leaves nothing to release.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
      reason = "a header name or value is malformed";
      return HttpError::BadRequest;
    }
  }
  EnsureCurlReady();
  easy_ = curl_easy_init();
  if (easy_ == nullptr) {
    reason = "the transfer library could not start a request";
    return HttpError::Failed;
  }
  maxBodyBytes_ = request.maxBodyBytes;
  connectTimeoutMs_ = request.connectTimeoutMs;
  totalTimeoutMs_ = request.totalTimeoutMs;

  curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed: a 3xx answer comes back as the response, with its own status.
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  // curl's own alarm-based time-outs are not safe beside the game's signal handling.
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name, in addition to the chain check
  // enabled above.
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
  // Covers the whole transfer, connecting included, so the two limits do not add up.
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
  // Refuses an announced size at once; the write callback catches what is not announced.
  curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Grindleby/" GRINDLEBY_VERSION);

  for (const auto& [name, value] : request.headers) {
    // Curl copies the text, so the temporary string may go; the list itself is not copied and
    // stays in headers_ until the destructor.
    headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
  }
  if (request.method == HttpRequest::Method::Post) {
    // No "Expect: 100-continue" round trip before a larger body.
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(easy_, CURLOPT_POST, 1L);
    // The size must be set before the body: COPYPOSTFIELDS uses it to know how much to copy, and
    // without it a body would end at its first zero byte.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  }
  if (headers_ != nullptr) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
  return HttpError::None;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const size_t bytes = size * count;
  // A body of exactly the limit is accepted: with a limit of 100 and 60 bytes held, 40 more fit
  // and 41 stop the transfer. The test precedes the append, so body_ does not grow past the limit.
  if (transfer->body_.size() + bytes > transfer->maxBodyBytes_) {
    transfer->overflowed_ = true;
    return 0;  // anything but `bytes` makes curl stop the transfer
  }
  transfer->body_.append(data, bytes);
  return bytes;
}

HttpResponse CurlTransfer::Finish(CURLcode result) {
  HttpResponse response;
  response.error = ErrorOf(result, overflowed_);
  // Status and content type are filled in on failures too, when curl has them; the status is 0 if
  // no response line arrived.
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
  const char* type = nullptr;
  // The call can succeed and still give null, which means that the server sent no content type.
  if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) {
    response.contentType = type;
  }
  if (response.error == HttpError::None) {
    // Moves the body out, so Finish is meant to be called once. A failed transfer returns its
    // error text and no partial body.
    response.body = std::move(body_);
    return response;
  }
  switch (response.error) {
    case HttpError::TooLarge:
      response.errorText = "the body is larger than " + std::to_string(maxBodyBytes_) + " bytes";
      break;
    case HttpError::TimedOut:
      response.errorText = "no complete answer within " + std::to_string(totalTimeoutMs_) + " ms (" +
                           std::to_string(connectTimeoutMs_) + " ms to connect)";
      break;
    default:
      response.errorText = curl_easy_strerror(result);
      break;
  }
  return response;
}

}  // namespace engine
