#include "engine/log/Log.h"
#include "game/Wextor/WextorBridge.h"
#include "gameops/IRemoteConfigsManager.h"

namespace Scarrow {
namespace {

// What a key reads as while there is no remote configuration at all.
class NoValue final : public Plenth::GameOps::IConfigValue {
 public:
  bool BooleanValue() const override { return false; }
  double DoubleValue() const override { return 0.0; }
  int64_t LongValue() const override { return 0; }
  std::string StringValue() const override { return {}; }
};

}  // namespace

void WextorBridge::OnRemoteConfigFetched() {
  engine::Log::Info("[wextor] OnRemoteConfigFetched");
  FetchingIsCompleted = true;
}

// The caller owns the returned value. Without a manager every key reads as false, 0 or empty text,
// whatever default was registered for it.
std::unique_ptr<Plenth::GameOps::IConfigValue> WextorBridge::GetRemoteConfigData(std::string_view key) const {
  auto* remote = plenthApp ? plenthApp->RemoteConfigsManager_() : nullptr;
  if (remote == nullptr) return std::make_unique<NoValue>();
  return remote->GetValue(key);
}

}  // namespace Scarrow
