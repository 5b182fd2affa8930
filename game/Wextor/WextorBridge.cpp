/*
 * Starts the service hub and ties it to the game. OnAwake creates the hub on an object of its own,
 * registers the configuration default, initializes it and subscribes the bridge to its events;
 * OnDestroy undoes the subscriptions. Five of the handlers pass advertisement events on to the
 * event hub, while the other four keep the bridge's own state or start advertisement work. The
 * rest of the class reaches the hub through plenthApp and copes with its absence.
 */
#include "game/Wextor/WextorBridge.h"

#include "engine/core/GameObject.h"
#include "engine/coroutine/Waits.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Managers/EventManager.h"
#include "gameops/IRemoteConfigsManager.h"

namespace Scarrow {
namespace {

// Takes its own reference to the hub, and the condition tests it each time, so a hub that has gone
// counts as not ready instead of being dereferenced.
engine::Coroutine WaitForFirebaseReady(engine::Ref<Plenth::GameOps::PlenthApp> hub) {
  co_await engine::WaitUntil([hub] { return hub && hub->IsFirebaseReady(); });
}

}  // namespace

void WextorBridge::OnAwake() {
  FetchingIsCompleted = false;
  engine::GameObject* hubObject = engine::GameObject::Create("PlenthApp");
  plenthApp = hubObject->AddComponent<Plenth::GameOps::PlenthApp>();
  // Registered before Initialize, so the default is already in place when the hub starts up.
  plenthApp->AddDefaultRemoteConfig("key_example", 0);
  plenthApp->Initialize();
  // The game runs in one scene: the hub's object lasts the whole run as it is.
  SubscribeHubEvents();
}

void WextorBridge::Start() {
  if (plenthApp) StartCoroutine(WaitForFirebaseReady(plenthApp));
}

void WextorBridge::OnDestroy() {
  // A duplicate leaves before touching the hub's subscriptions.
  if (IsDuplicate()) return;
  UnsubscribeHubEvents();
}

bool WextorBridge::IsReadyFirebase() const { return plenthApp && plenthApp->IsFirebaseReady(); }

// False also covers a missing hub or a missing configuration manager, so a caller cannot tell
// those from a fetch still under way.
bool WextorBridge::IsFirstFetchCompleted() const {
  auto* remote = plenthApp ? plenthApp->RemoteConfigsManager_() : nullptr;
  return remote != nullptr && remote->IsFirstFetchCompleted();
}

// Null when there is no hub, or when the hub has no advertisement manager; callers test the result
// before using it.
Plenth::GameOps::IAdManager* WextorBridge::Ads() const { return plenthApp ? plenthApp->AdManager_() : nullptr; }

// Each event added here needs its counterpart in UnsubscribeHubEvents. The hub lives on a separate
// object and can outlast the bridge, and a handler left behind would be called on a destroyed
// bridge.
void WextorBridge::SubscribeHubEvents() {
  Plenth::GameOps::PlenthApp* hub = plenthApp.Get();
  if (hub == nullptr) return;
  hub->OnRemoteConfigsUpdated.Add(this, &WextorBridge::OnRemoteConfigFetched);
  hub->OnAdSDKInitialized.Add(this, &WextorBridge::OnAdSDKInitialized);
  hub->evtBannerAdRefresh.Add(this, &WextorBridge::OnBannerAdRefresh);
  hub->evtInterstitialAdLoaded.Add(this, &WextorBridge::OnInterstitialAdLoaded);
  hub->evtInterstitialAdShow.Add(this, &WextorBridge::OnInterstitialAdShow);
  hub->evtInterstitialAdClosed.Add(this, &WextorBridge::OnInterstitialAdClosed);
  hub->evtRewardedAdUserEarned.Add(this, &WextorBridge::OnRewardedAdUserEarned);
  hub->evtRewardedAdShow.Add(this, &WextorBridge::OnRewardedAdShow);
  hub->evtRewardedAdClosed.Add(this, &WextorBridge::OnRewardedAdClosed);
}

void WextorBridge::UnsubscribeHubEvents() {
  Plenth::GameOps::PlenthApp* hub = plenthApp.Get();
  // The hub may be destroyed before the bridge, and then there is nothing left to unsubscribe
  // from.
  if (hub == nullptr) return;
  hub->OnRemoteConfigsUpdated.RemoveAll(this);
  hub->OnAdSDKInitialized.RemoveAll(this);
  hub->evtBannerAdRefresh.RemoveAll(this);
  hub->evtInterstitialAdLoaded.RemoveAll(this);
  hub->evtInterstitialAdShow.RemoveAll(this);
  hub->evtInterstitialAdClosed.RemoveAll(this);
  hub->evtRewardedAdUserEarned.RemoveAll(this);
  hub->evtRewardedAdShow.RemoveAll(this);
  hub->evtRewardedAdClosed.RemoveAll(this);
}

// --- The five events the game hears, on the event hub.

void WextorBridge::OnInterstitialAdShow(std::string, std::string, std::string, Plenth::GameOps::VideoAdType) {
  // The placement, unit, network and kind of advertisement are not passed on, so listeners learn
  // only that one was shown. Without an event manager the event is dropped, not kept for later;
  // the four relays below work the same way.
  if (EventManager* events = EventManager::Instance()) events->OnInterstitialAdShow.Invoke();
}

void WextorBridge::OnInterstitialAdClosed(Plenth::GameOps::VideoAdType) {
  if (EventManager* events = EventManager::Instance()) events->OnInterstitialAdClose.Invoke();
}

void WextorBridge::OnRewardedAdUserEarned(std::string, std::string, std::string) {
  if (EventManager* events = EventManager::Instance()) events->OnRewardedAdEarned.Invoke();
}

void WextorBridge::OnRewardedAdShow(std::string, std::string, std::string) {
  if (EventManager* events = EventManager::Instance()) events->OnRewardedAdShow.Invoke();
}

void WextorBridge::OnRewardedAdClosed() {
  if (EventManager* events = EventManager::Instance()) events->OnRewardedAdClose.Invoke();
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::WextorBridge)
