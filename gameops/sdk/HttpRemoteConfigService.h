#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "gameops/sdk/IRemoteConfigService.h"
#include "gameops/sdk/RemoteConfigDocument.h"

namespace Plenth::GameOps::Sdk {

// Remote configuration over HTTP(S): a GET of `url` answers with a JSON object of values.
// The fetched and active values are kept in `cacheFile` (written durably), so a new run starts
// with what the last one activated. With no URL it serves the defaults and that file only.
class HttpRemoteConfigService : public IRemoteConfigService {
 public:
  struct Settings {
    std::string url;
    std::filesystem::path cacheFile;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    std::size_t maxBodyBytes = 256 * 1024;
  };

  static constexpr const char* kCacheFileName = "remote_config.json";

  explicit HttpRemoteConfigService(Settings settings);

  void SetDefaults(RemoteConfigDefaults defaults, std::function<void()> done) override;
  void Fetch(int64_t cacheExpirySeconds, std::function<void(bool completed)> done) override;
  void Activate(std::function<void(bool activated)> done) override;
  RemoteConfigValue GetValue(std::string_view key) const override;
  FetchInfo LastFetchInfo() const override { return lastFetch_; }

 private:
  void OnAnswer(const engine::HttpResponse& response);
  void Fail(FetchFailureReason reason, const std::string& why);
  void FinishFetch();
  void Store() const;

  Settings settings_;
  engine::HttpClient http_;
  RemoteConfigDefaults defaults_;
  RemoteConfigCache cache_;
  FetchInfo lastFetch_;
  bool fetching_ = false;
  bool saidNoServer_ = false;
  std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace Plenth::GameOps::Sdk
