/*
 * Keeps three layers of values: defaults in memory, the last fetched set and the active set, the
 * last two held in cache_ and on disk. A fetch passes from Fetch through OnAnswer, which replaces
 * the fetched set or hands over to Fail; both end in FinishFetch, which calls everyone waiting.
 * Fetched values stay invisible to GetValue until Activate copies them into the active set. The
 * constructor loads the cache file first, so active values from an earlier run can be read before
 * any fetch.
 */
#include "gameops/sdk/HttpRemoteConfigService.h"

#include <utility>

#include "engine/diagnostics/EventStream.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/platform/DurableFile.h"
#include "engine/time/WallClock.h"

namespace Plenth::GameOps::Sdk {
namespace {

constexpr const char* kTag = "[RemoteConfigs]";
constexpr long kTooManyRequests = 429;
// The most changed keys an event names; a document may hold many more.
constexpr std::size_t kMaxKeysInEvent = 32;

int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(engine::WallClock::UtcNow().time_since_epoch()).count();
}

// Parameters after ';' are cut off first, so "application/json; charset=utf-8" counts as JSON. A
// "+json" suffix counts too, as in "application/problem+json", but only with something before it:
// the bare text "+json" is 5 characters long and fails the size test.
bool IsJsonType(const std::string& contentType) {
  const std::string type = contentType.substr(0, contentType.find(';'));
  return type == "application/json" || (type.size() > 5 && type.compare(type.size() - 5, 5, "+json") == 0);
}

std::vector<std::string> ChangedKeys(const RemoteConfigValues& before, const RemoteConfigValues& after) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : after) {
    auto it = before.find(key);
    if (it == before.end() || it->second != value) keys.push_back(key);
  }
  for (const auto& [key, value] : before) {
    if (!after.contains(key)) keys.push_back(key);
  }
  return keys;
}

}  // namespace

HttpRemoteConfigService::HttpRemoteConfigService(Settings settings) : settings_(std::move(settings)) {
  if (settings_.cacheFile.empty()) return;
  // The validator answers with nothing for acceptable content and with the reason otherwise. It
  // discards the decoded cache, which is why the content is decoded a second time below.
  const auto validate = [](const std::string& content) -> std::optional<std::string> {
    std::string reason;
    if (RemoteConfigCache::Decode(content, reason)) return std::nullopt;
    return reason;
  };
  const auto read = engine::DurableFile::Read(settings_.cacheFile, validate, kTag);
  if (read.source == engine::DurableSource::None) return;
  std::string reason;
  if (auto cache = RemoteConfigCache::Decode(read.content, reason)) cache_ = std::move(*cache);
  // Only the time is carried over; the status stays Pending until this run makes a fetch of its
  // own.
  lastFetch_.fetchTimeMilliseconds = cache_.fetchTimeMilliseconds;
}

void HttpRemoteConfigService::SetDefaults(RemoteConfigDefaults defaults, std::function<void()> done) {
  // Replaces the whole set; keys from an earlier call are not merged in.
  defaults_ = std::move(defaults);
  if (done) done();
}

void HttpRemoteConfigService::Fetch(int64_t cacheExpirySeconds, std::function<void(bool completed)> done) {
  // Queued before anything is decided, so each path below can answer through FinishFetch. A call
  // made while a request is running just joins the queue: its expiry is not looked at and it
  // shares that request's outcome.
  waiting_.push_back(std::move(done));
  if (fetching_) return;
  const int64_t now = NowMilliseconds();
  const int64_t age = now - cache_.fetchTimeMilliseconds;
  // With an expiry of 3600 the limit is 3,600,000 ms: an age of 3,599,999 is served from the
  // cache, 3,600,000 asks the server. An expiry of 0 asks every time. A negative age means the
  // clock was set back, so the stored time can't be relied on and the values count as stale.
  if (cache_.fetched && age >= 0 && age < cacheExpirySeconds * 1000) {
    // Values fetched within the expiry are served again without asking the server.
    lastFetch_ = {FetchStatus::Success, FetchFailureReason::None, cache_.fetchTimeMilliseconds};
    FinishFetch();
    return;
  }
  if (settings_.url.empty()) {
    // Said once a run: without a server every retry would fail the same way.
    if (!saidNoServer_) engine::Log::Info(std::string(kTag) + " No configuration server is set; using the defaults and the cached values");
    saidNoServer_ = true;
    // The fetch time is left alone, since it still tells when the cached values were obtained.
    lastFetch_.status = FetchStatus::Failure;
    lastFetch_.reason = FetchFailureReason::Error;
    FinishFetch();
    return;
  }
  fetching_ = true;
  engine::HttpRequest request = engine::HttpRequest::Get(settings_.url);
  request.headers.emplace_back("Accept", "application/json");
  request.connectTimeoutMs = settings_.connectTimeoutMs;
  request.totalTimeoutMs = settings_.totalTimeoutMs;
  request.maxBodyBytes = settings_.maxBodyBytes;
  http_.Send(std::move(request), [this](const engine::HttpResponse& response) { OnAnswer(response); });
}

void HttpRemoteConfigService::OnAnswer(const engine::HttpResponse& response) {
  // Cleared before any callback runs, so that a completion calling Fetch again can start a new
  // request instead of waiting for one that has ended. The checks then go from transport to
  // status, content type and body, and the first that fails decides the reason reported.
  fetching_ = false;
  if (response.error != engine::HttpError::None) {
    Fail(FetchFailureReason::Error, "the configuration server did not answer in full: " + response.Describe());
    return;
  }
  if (response.status == kTooManyRequests) {
    Fail(FetchFailureReason::Throttled, "the configuration server asks to wait (HTTP 429)");
    return;
  }
  if (!response.Succeeded()) {
    Fail(FetchFailureReason::Error, "the configuration server answered " + response.Describe());
    return;
  }
  if (!IsJsonType(response.contentType)) {
    Fail(FetchFailureReason::Invalid,
         "the configuration server answered with " + engine::Excerpt(response.contentType) + ", not JSON");
    return;
  }
  std::string reason;
  std::vector<std::string> skipped;
  auto values = ParseRemoteConfigDocument(response.body, reason, skipped);
  if (!values) {
    Fail(FetchFailureReason::Invalid, "the configuration server's answer is " + reason);
    return;
  }
  if (!skipped.empty()) {
    engine::Log::Warning(std::string(kTag) + " Left out " + std::to_string(skipped.size()) +
                         " fetched value(s) that are not text, numbers or booleans, the first " +
                         engine::Excerpt(skipped.front()));
  }
  // The new set replaces the old one whole, so a key the server no longer sends, or one left out
  // above, is gone from the fetched values. The active set is untouched here.
  cache_.fetched = std::move(*values);
  cache_.fetchTimeMilliseconds = NowMilliseconds();
  lastFetch_ = {FetchStatus::Success, FetchFailureReason::None, cache_.fetchTimeMilliseconds};
  // Written before the callbacks run, so the fetched values are already handed to storage whatever
  // a completion does next.
  Store();
  FinishFetch();
}

// Leaves cache_ as it was: values fetched earlier can still be activated, and their age still
// counts from their own fetch time.
void HttpRemoteConfigService::Fail(FetchFailureReason reason, const std::string& why) {
  engine::Log::Warning(std::string(kTag) + " Fetch failed: " + why);
  lastFetch_.status = FetchStatus::Failure;
  lastFetch_.reason = reason;
  FinishFetch();
}

void HttpRemoteConfigService::FinishFetch() {
  std::vector<std::function<void(bool)>> waiting;
  // The list is emptied before the first callback, because a completion may call Fetch, which
  // appends to waiting_ and would otherwise disturb this loop.
  waiting.swap(waiting_);
  for (auto& done : waiting) {
    // True even after a failure: it says the fetch ended, while lastFetch_ tells how.
    if (done) done(true);
  }
}

void HttpRemoteConfigService::Activate(std::function<void(bool activated)> done) {
  const RemoteConfigValues empty;
  bool changed = false;
  if (cache_.fetched) {
    const std::vector<std::string> keys = ChangedKeys(cache_.active ? *cache_.active : empty, *cache_.fetched);
    // A first activation counts as a change even when no key differs, for example when the fetched
    // set is an empty object.
    changed = !keys.empty() || !cache_.active;
    // A copy, not a move: the fetched set is still needed for the freshness test in Fetch. A
    // second Activate with no fetch between finds both sets equal, reports false and skips the
    // write.
    cache_.active = cache_.fetched;
    if (changed) Store();
    if (!keys.empty() && engine::EventStream::IsHeard()) {
      nlohmann::json names = nlohmann::json::array();
      // The count sent is the full one: 40 changed keys give "changed" 40 and 32 names.
      for (std::size_t i = 0; i < keys.size() && i < kMaxKeysInEvent; ++i) names.push_back(keys[i]);
      engine::EventStream::Emit("remote_config_applied", {{"changed", keys.size()}, {"keys", names}});
    }
  }
  if (done) done(changed);
}

// Looks in the active set, then the defaults; values fetched but not activated are never returned.
// A key found in neither gives a null value with source Static.
RemoteConfigValue HttpRemoteConfigService::GetValue(std::string_view key) const {
  const std::string name(key);
  if (cache_.active) {
    if (auto it = cache_.active->find(name); it != cache_.active->end()) return {it->second, RemoteValueSource::Remote};
  }
  if (auto it = defaults_.find(name); it != defaults_.end()) return {it->second, RemoteValueSource::Default};
  return {};
}

void HttpRemoteConfigService::Store() const {
  // With no cache file both sets live in memory only, for this run.
  if (settings_.cacheFile.empty()) return;
  engine::DurableFile::Write(settings_.cacheFile, cache_.Encode(), true, kTag);
}

}  // namespace Plenth::GameOps::Sdk
