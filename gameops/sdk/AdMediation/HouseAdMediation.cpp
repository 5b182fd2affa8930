/*
 * Stands in for an ad network using local cards: each format has a slot that moves from Empty to
 * Loading to Ready as Tick passes time. A load request only starts a timer; when it runs out,
 * AnswerLoad picks a card and draws whether it fills. Showing a full-screen ad empties its slot
 * and moves the ad into one shared record, so one such ad runs at a time. Outcomes join a queue
 * that Tick empties last. Tick is driven by the stage, so queuing an event also makes sure a stage
 * exists.
 */
#include "gameops/sdk/AdMediation/HouseAdMediation.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/log/Log.h"
#include "gameops/sdk/AdMediation/HouseAdStage.h"
#include "gameops/sdk/AdMediation/IAdMediationListener.h"

namespace Plenth::GameOps::Sdk {
namespace {

constexpr const char* kNetwork = "house";
// House cards are worth their value at a fixed rate, not bid.
constexpr const char* kPrecision = "RATE";

// Settings outside their range are brought into it with one log line, never trusted as given.
HouseAdSettings Checked(HouseAdSettings settings) {
  // A value that is not finite or lies below low is replaced by the fallback, not raised to low: a
  // fill rate of -0.2 becomes 1.0, not 0.0.
  auto fix = [](const char* name, auto& value, auto low, auto fallback) {
    if (std::isfinite(static_cast<double>(value)) && value >= low) return;
    engine::Log::Warning(std::string("[HouseAds] Setting ") + name + " is out of range; using " +
                         std::to_string(fallback));
    value = fallback;
  };
  if (!std::isfinite(settings.fillRate)) settings.fillRate = -1.0;
  fix("house_ad_fill_rate", settings.fillRate, 0.0, 1.0);
  if (settings.fillRate > 1.0) settings.fillRate = 1.0;
  fix("house_ad_latency_seconds", settings.latencySeconds, 0.0f, 0.5f);
  fix("interstitial_close_delay_seconds", settings.interstitialCloseDelaySeconds, 0.0f, 5.0f);
  fix("rewarded_watch_seconds", settings.rewardedWatchSeconds, 0.0f, 15.0f);
  fix("rewarded_retry_seconds", settings.rewardedRetrySeconds, 0.0f, 30.0f);
  return settings;
}

// Rounds up, so 4.2 seconds reads as 5; negative time counts as 0.
std::string WholeSecondsLeft(float seconds) {
  return std::to_string(static_cast<int>(std::ceil(seconds > 0.0f ? seconds : 0.0f)));
}

}  // namespace

// The draws are seeded from settings_, which is declared before fillDraws_ and so is initialised
// first; keep that order in the class.
HouseAdMediation::HouseAdMediation(HouseAdSettings settings)
    : settings_(Checked(settings)), fillDraws_(settings_.seed) {}

HouseAdMediation::~HouseAdMediation() {
  // The stage belongs to the scene and may outlast this object until the destroy is carried out,
  // so it is detached first and its Update stops calling back.
  if (HouseAdStage* stage = stage_.Get()) {
    stage->Detach();
    engine::Destroy(stage->gameObject());
  }
}

void HouseAdMediation::Initialize(const std::string& appKey) {
  if (initializing_ || initialized_) {
    engine::Log::Warning("[HouseAds] Already initialised");
    return;
  }
  if (appKey.empty()) engine::Log::Warning("[HouseAds] Starting without an app key");
  cards_ = HouseAdCard::LoadFolder(settings_.cardFolder);
  engine::Log::Info("[HouseAds] " + std::to_string(cards_.size()) + " house ad cards");
  // Only marks the start: the next Tick sets initialized_ and raises OnMediationInitialized, and
  // the stage made here calls that Tick. The cards are read first, as the rewarded load begins
  // there.
  initializing_ = true;
  EnsureStage();
}

// Returns the live stage, or makes a new one when it is gone or queued for destruction. The result
// is null when there is no current scene, so callers that use it check it.
HouseAdStage* HouseAdMediation::EnsureStage() {
  if (HouseAdStage* stage = stage_.Get(); stage != nullptr && !stage->gameObject()->IsDestroyQueued()) return stage;
  stage_ = HouseAdStage::Create(this);
  return stage_.Get();
}

void HouseAdMediation::Post(std::function<void(IAdMediationListener&)> event) {
  pending_.push_back(std::move(event));
  EnsureStage();
}

void HouseAdMediation::Deliver() {
  // Events raised by the listener's own calls wait for the next frame.
  std::vector<std::function<void(IAdMediationListener&)>> due;
  // The swap also keeps the loop valid: a listener that calls back into Post appends to pending_,
  // not to the vector being walked.
  due.swap(pending_);
  for (auto& event : due) {
    if (listener_ != nullptr) event(*listener_);
  }
}

HouseAdMediation::Slot& HouseAdMediation::SlotFor(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return banner_;
    case AdFormat::Interstitial:
      return interstitial_;
    case AdFormat::RewardedVideo:
      break;
  }
  return rewarded_;
}

// mt19937 yields 32 bits, so after the shift the fraction runs from 0 up to but not including 1: a
// rate of 1.0 fills every time and 0.0 never. A draw of 0x80000000 gives 8388608 / 16777216 = 0.5,
// which fills at 0.6 but not at 0.5.
bool HouseAdMediation::DrawFill() {
  // The top 24 bits of one draw as a fraction: the same sequence on every platform.
  const double fraction = static_cast<double>(fillDraws_() >> 8) / 16777216.0;
  return fraction < settings_.fillRate;
}

AdInfo HouseAdMediation::InfoFor(AdFormat format, int card, const std::string& placement) const {
  AdInfo info;
  info.adUnit = AdFormatName(format);
  info.adNetwork = kNetwork;
  info.placement = placement;
  if (card >= 0 && card < static_cast<int>(cards_.size())) {
    info.instanceName = cards_[card].id;
    info.revenue = cards_[card].valueUsd;
  }
  return info;
}

void HouseAdMediation::StartLoad(AdFormat format) {
  if (!initialized_) {
    Post([format](IAdMediationListener& l) {
      l.OnAdFailedToLoad(format, {AdErrorCode::kNotInitialized, "the mediation is not initialised"});
    });
    return;
  }
  Slot& slot = SlotFor(format);
  if (slot.state == SlotState::Loading) return;
  slot.state = SlotState::Loading;
  slot.remaining = settings_.latencySeconds;
  engine::EventStream::Emit("ad_requested", {{"format", AdFormatName(format)}});
}

void HouseAdMediation::AnswerLoad(AdFormat format) {
  Slot& slot = SlotFor(format);
  int card = -1;
  // Walks the cards once from nextCard and wraps: with 3 cards and nextCard 2 it tries 2, 0, 1 and
  // takes the first that serves the format. With no cards the body never runs, so the modulo never
  // divides by zero.
  for (size_t tried = 0; tried < cards_.size() && card < 0; ++tried) {
    const int index = (slot.nextCard + static_cast<int>(tried)) % static_cast<int>(cards_.size());
    if (cards_[index].Serves(format)) card = index;
  }
  // Drawn even when no card was found, so each answered load uses exactly one draw and the
  // sequence for a seed does not depend on the cards.
  const bool filled = DrawFill();
  if (card < 0 || !filled) {
    slot.state = SlotState::Empty;
    slot.card = -1;
    const AdError error = card < 0 ? AdError{AdErrorCode::kNoCards, std::string("no house ad card for ") + AdFormatName(format)}
                                   : AdError{AdErrorCode::kNoFill, "No fill"};
    if (format == AdFormat::RewardedVideo) rewardedRetryIn_ = settings_.rewardedRetrySeconds;
    Post([format, error](IAdMediationListener& l) { l.OnAdFailedToLoad(format, error); });
    return;
  }
  slot.state = SlotState::Ready;
  slot.card = card;
  slot.nextCard = (card + 1) % static_cast<int>(cards_.size());
  const AdInfo info = InfoFor(format, card, "");
  if (format == AdFormat::Banner) {
    // A banner goes on screen as soon as it loads. It is built even while hidden, so DisplayBanner
    // has something to reveal.
    if (HouseAdStage* stage = EnsureStage()) stage->ShowBanner(cards_[card], !bannerHidden_);
    if (!bannerHidden_) engine::EventStream::Emit("ad_shown", {{"format", "banner"}, {"card", info.instanceName}});
  }
  Post([format, info](IAdMediationListener& l) { l.OnAdLoaded(format, info); });
  if (format == AdFormat::Banner && !bannerHidden_) ReportImpression(info);
}

void HouseAdMediation::ReportImpression(const AdInfo& info) {
  ImpressionData impression;
  impression.adUnit = info.adUnit;
  impression.adNetwork = info.adNetwork;
  impression.instanceName = info.instanceName;
  impression.placement = info.placement;
  impression.revenue = info.revenue;
  impression.precision = kPrecision;
  Post([impression](IAdMediationListener& l) { l.OnAdRevenue(impression); });
}

void HouseAdMediation::Tick(float seconds) {
  if (initializing_) {
    // initialized_ must be set before StartLoad, which would otherwise queue a kNotInitialized
    // failure.
    initializing_ = false;
    initialized_ = true;
    Post([](IAdMediationListener& l) { l.OnMediationInitialized(); });
    // Rewarded video loads by itself.
    StartLoad(AdFormat::RewardedVideo);
  }
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo}) {
    Slot& slot = SlotFor(format);
    if (slot.state != SlotState::Loading) continue;
    slot.remaining -= seconds;
    // The small margin absorbs float error from subtracting frame times, so a 0.5 second wait at
    // 1/60 second a frame ends on the 30th tick and not one later.
    if (slot.remaining <= 1e-4f) AnswerLoad(format);
  }
  if (rewardedRetryIn_ >= 0.0f && rewarded_.state == SlotState::Empty && !fullscreen_.active) {
    rewardedRetryIn_ -= seconds;
    if (rewardedRetryIn_ <= 1e-4f) {
      rewardedRetryIn_ = -1.0f;
      StartLoad(AdFormat::RewardedVideo);
    }
  }
  if (fullscreen_.active) RunFullscreen(seconds);
  // Last, so events raised above go out in this same Tick, in the order they were queued.
  Deliver();
}

void HouseAdMediation::LoadBanner() { StartLoad(AdFormat::Banner); }

void HouseAdMediation::DisplayBanner() {
  bannerHidden_ = false;
  if (HouseAdStage* stage = stage_.Get()) stage->SetBannerVisible(true);
}

void HouseAdMediation::HideBanner() {
  bannerHidden_ = true;
  if (HouseAdStage* stage = stage_.Get()) stage->SetBannerVisible(false);
}

void HouseAdMediation::DestroyBanner() {
  if (HouseAdStage* stage = stage_.Get()) stage->RemoveBanner();
  banner_.state = SlotState::Empty;
  banner_.card = -1;
}

bool HouseAdMediation::IsBannerVisible() const {
  HouseAdStage* stage = stage_.Get();
  return stage != nullptr && stage->IsBannerVisible();
}

void HouseAdMediation::LoadInterstitial() {
  // A ready interstitial is kept until it is shown.
  if (interstitial_.state == SlotState::Ready) return;
  StartLoad(AdFormat::Interstitial);
}

bool HouseAdMediation::IsInterstitialReady() const { return interstitial_.state == SlotState::Ready; }

bool HouseAdMediation::IsRewardedVideoAvailable() const { return rewarded_.state == SlotState::Ready; }

void HouseAdMediation::ShowInterstitial(const std::string& placement) {
  ShowFullscreen(AdFormat::Interstitial, placement);
}

void HouseAdMediation::ShowRewardedVideo(const std::string& placement) {
  ShowFullscreen(AdFormat::RewardedVideo, placement);
}

void HouseAdMediation::ShowFullscreen(AdFormat format, const std::string& placement) {
  Slot& slot = SlotFor(format);
  AdInfo info = InfoFor(format, slot.card, placement);
  HouseAdStage* stage = EnsureStage();
  AdError error;
  if (fullscreen_.active) {
    error = {AdErrorCode::kShowBusy, "another advertisement is on screen"};
  } else if (slot.state != SlotState::Ready) {
    error = {AdErrorCode::kShowNotReady, std::string("no ") + AdFormatName(format) + " is ready"};
  } else if (stage == nullptr) {
    error = {AdErrorCode::kShowNotReady, "no scene to show the advertisement in"};
  }
  if (error.code != 0) {
    Post([format, info, error](IAdMediationListener& l) { l.OnAdFailedToShow(format, info, error); });
    return;
  }
  const HouseAdCard& card = cards_[slot.card];
  // The ad is spent when shown, not when closed, so another interstitial can be loaded while this
  // one is up. The card reference stays valid because it points into cards_, not the slot.
  slot.state = SlotState::Empty;
  slot.card = -1;
  fullscreen_ = Fullscreen{true, format, info, 0.0f, false, false};
  stage->ShowFullscreen(card, format);
  if (format == AdFormat::Interstitial) {
    // RunFullscreen offers the close only on a later tick, so a delay of 0 is handled here.
    if (settings_.interstitialCloseDelaySeconds <= 0.0f) {
      fullscreen_.closeOffered = true;
      stage->OfferClose("Close");
    } else {
      stage->SetCountdown("Close in " + WholeSecondsLeft(settings_.interstitialCloseDelaySeconds));
    }
  } else {
    // Skipping a rewarded video is always offered; it pays only when watched to the end.
    fullscreen_.closeOffered = true;
    stage->SetCountdown("Reward in " + WholeSecondsLeft(settings_.rewardedWatchSeconds));
  }
  engine::EventStream::Emit("ad_shown",
                            {{"format", AdFormatName(format)}, {"placement", placement}, {"card", info.instanceName}});
  Post([format, info](IAdMediationListener& l) { l.OnAdShown(format, info); });
  ReportImpression(info);
}

void HouseAdMediation::RunFullscreen(float seconds) {
  fullscreen_.elapsed += seconds;
  // The stage may have gone with its scene; the timing and the reward carry on without it.
  HouseAdStage* stage = stage_.Get();
  if (fullscreen_.format == AdFormat::Interstitial) {
    if (fullscreen_.closeOffered) return;
    const float left = settings_.interstitialCloseDelaySeconds - fullscreen_.elapsed;
    if (left <= 1e-4f) {
      fullscreen_.closeOffered = true;
      if (stage != nullptr) {
        stage->SetCountdown("");
        stage->OfferClose("Close");
      }
    } else if (stage != nullptr) {
      stage->SetCountdown("Close in " + WholeSecondsLeft(left));
    }
    return;
  }
  if (fullscreen_.rewarded) return;
  const float left = settings_.rewardedWatchSeconds - fullscreen_.elapsed;
  if (left > 1e-4f) {
    if (stage != nullptr) stage->SetCountdown("Reward in " + WholeSecondsLeft(left));
    return;
  }
  // Set once and tested above, so a show pays at most one reward. The ad stays up until
  // CloseFullscreen, so OnAdRewarded is queued ahead of OnAdClosed.
  fullscreen_.rewarded = true;
  if (stage != nullptr) {
    stage->SetCountdown("Reward earned!");
    stage->OfferClose("Close");
  }
  const AdInfo info = fullscreen_.info;
  engine::EventStream::Emit("reward_granted", {{"placement", info.placement}, {"card", info.instanceName}});
  Post([info](IAdMediationListener& l) { l.OnAdRewarded(info, AdReward{"reward", 1}); });
}

void HouseAdMediation::ClickCard(AdFormat format) {
  AdInfo info;
  std::string target;
  if (format == AdFormat::Banner) {
    if (banner_.state != SlotState::Ready) return;
    info = InfoFor(format, banner_.card, "");
    target = cards_[banner_.card].target;
  } else {
    if (!fullscreen_.active || fullscreen_.format != format) return;
    info = fullscreen_.info;
    // ShowFullscreen has already reset the slot's card index, so the card is found again by the id
    // kept in info.
    for (const HouseAdCard& card : cards_) {
      if (card.id == info.instanceName) target = card.target;
    }
  }
  Post([format, info](IAdMediationListener& l) { l.OnAdClicked(format, info); });
  if (clickHandler_ && !target.empty()) clickHandler_(target);
}

void HouseAdMediation::CloseFullscreen() {
  // A rewarded video passes this test from the start, so closing early is a skip: watched is then
  // false and no reward was queued.
  if (!fullscreen_.active || !fullscreen_.closeOffered) return;
  const Fullscreen closed = fullscreen_;
  // Cleared before the event goes out, so a second tap does nothing and the listener may show
  // another ad from OnAdClosed.
  fullscreen_ = Fullscreen{};
  if (HouseAdStage* stage = stage_.Get()) stage->RemoveFullscreen();
  nlohmann::json fields = {{"format", AdFormatName(closed.format)}, {"placement", closed.info.placement}};
  if (closed.format == AdFormat::RewardedVideo) fields["watched"] = closed.rewarded;
  engine::EventStream::Emit("ad_closed", fields);
  const AdFormat format = closed.format;
  const AdInfo info = closed.info;
  Post([format, info](IAdMediationListener& l) { l.OnAdClosed(format, info); });
  // Rewarded video loads the next one by itself.
  if (format == AdFormat::RewardedVideo) StartLoad(AdFormat::RewardedVideo);
}

}  // namespace Plenth::GameOps::Sdk
