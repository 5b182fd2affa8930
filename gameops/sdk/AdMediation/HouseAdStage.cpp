/*
 * Builds the ad views from engine UI objects under one canvas and turns frames and taps into calls
 * on the mediation. Update passes frame time to Tick, the buttons call ClickCard and
 * CloseFullscreen, and the mediation in turn calls the show, countdown and remove methods. The
 * stage holds only references to the objects it made; when to offer the close or pay a reward is
 * decided by the mediation. After Detach, frames and taps do nothing.
 */
#include "gameops/sdk/AdMediation/HouseAdStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameops/sdk/AdMediation/HouseAdCard.h"
#include "gameops/sdk/AdMediation/HouseAdMediation.h"

namespace Plenth::GameOps::Sdk {
namespace {

// Canvas units of the 1080 × 1920 reference screen.
constexpr float kBannerHeight = 170.0f;
constexpr float kBorder = 8.0f;
const engine::Color kInk = engine::Color::FromBytes(0xff, 0xf1, 0xe8);
const engine::Color kShade = engine::Color(0.0f, 0.0f, 0.0f, 0.85f);

// The cast is unchecked: pass only objects created with a RectTransform, as MakePanel does.
engine::RectTransform* RectOf(engine::GameObject* object) {
  return static_cast<engine::RectTransform*>(object->transform());
}

// Anchors `object` to the fraction `min`..`max` of its parent, inset by `inset` units.
void Place(engine::GameObject* object, engine::Vector2 min, engine::Vector2 max, float inset = 0.0f) {
  engine::RectTransform* rect = RectOf(object);
  rect->SetAnchors(min, max);
  rect->SetPivot({0.5f, 0.5f});
  // The offsets are measured from the anchors, so the maximum corner moves by the negative inset;
  // an inset of 8 leaves 8 units free on all four sides.
  rect->SetOffsetMin({inset, inset});
  rect->SetOffsetMax({-inset, -inset});
}

void AddPicture(engine::GameObject* parent, const HouseAdCard& card, engine::Vector2 min, engine::Vector2 max) {
  // A card without a picture, or whose sprite does not load, is shown with its texts alone.
  if (card.picture.empty()) return;
  std::shared_ptr<engine::Sprite> sprite = engine::Resources::Load<engine::Sprite>(card.picture);
  if (!sprite) return;  // the resource layer has logged why
  engine::GameObject* picture = engine::GameObject::CreateWith<engine::RectTransform>("HouseAdPicture", parent->transform());
  Place(picture, min, max);
  auto* image = picture->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  // The picture lies over the face, so it must let the tap through to the face's button.
  image->SetRaycastTarget(false);
}

}  // namespace

HouseAdStage* HouseAdStage::Create(HouseAdMediation* mediation) {
  if (engine::Scene::Current() == nullptr) {
    engine::Log::Warning("[HouseAds] No scene to show advertisements in");
    return nullptr;
  }
  engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("HouseAds");
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kSortingOrder);
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080.0f, 1920.0f};
  scaler->matchWidthOrHeight = 0.5f;
  auto* stage = object->AddComponent<HouseAdStage>();
  stage->mediation_ = mediation;
  stage->canvas_ = object;
  return stage;
}

void HouseAdStage::Update() {
  // Unscaled time keeps load latencies and countdowns independent of the game's time scale.
  if (mediation_ != nullptr) mediation_->Tick(engine::Time::unscaledDeltaTime());
}

engine::GameObject* HouseAdStage::MakePanel(const char* name, engine::GameObject* parent) const {
  return engine::GameObject::CreateWith<engine::RectTransform>(name, parent->transform());
}

// The label has no placement yet, so each caller sets its anchors. Like the picture, it lets taps
// through to the button beneath.
engine::Text* HouseAdStage::MakeText(const char* name, engine::GameObject* parent, const std::string& text,
                                     int size) const {
  engine::GameObject* object = MakePanel(name, parent);
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(kInk);
  label->SetRaycastTarget(false);
  return label;
}

void HouseAdStage::ShowBanner(const HouseAdCard& card, bool visible) {
  RemoveBanner();
  engine::GameObject* banner = MakePanel("HouseBanner", canvas_.Get());
  engine::RectTransform* rect = RectOf(banner);
  // Both anchors lie on the bottom edge and span the width, so the size delta adds 0 to the width
  // and gives the height of 170 units directly.
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect->SetPivot({0.5f, 0.0f});
  rect->SetSizeDelta({0.0f, kBannerHeight});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  banner->AddComponent<engine::Image>()->SetColor(card.accent);
  engine::GameObject* face = MakePanel("HouseAdCard", banner);
  Place(face, {0.0f, 0.0f}, {1.0f, 1.0f}, kBorder);
  face->AddComponent<engine::Image>()->SetColor(card.background);
  face->AddComponent<engine::Button>()->onClick.AddListener([this] {
    // Tested at the tap, not when the button is made, because Detach can clear the pointer in
    // between.
    if (mediation_ != nullptr) mediation_->ClickCard(AdFormat::Banner);
  });
  // The picture ends at 20 percent of the width and the texts start at 22, so they do not overlap.
  AddPicture(face, card, {0.02f, 0.1f}, {0.2f, 0.9f});
  engine::Text* title = MakeText("HouseAdTitle", face, card.title, 44);
  Place(title->gameObject(), {0.22f, 0.5f}, {0.98f, 1.0f});
  title->bold = true;
  engine::Text* text = MakeText("HouseAdText", face, card.text, 30);
  Place(text->gameObject(), {0.22f, 0.0f}, {0.98f, 0.5f});
  banner_ = banner;
  banner->SetActive(visible);
}

void HouseAdStage::SetBannerVisible(bool visible) {
  if (engine::GameObject* banner = banner_.Get()) banner->SetActive(visible);
}

void HouseAdStage::RemoveBanner() {
  if (engine::GameObject* banner = banner_.Get()) engine::Destroy(banner);
  // Cleared at once, so IsBannerVisible answers false even if the destroy itself is carried out
  // later.
  banner_ = nullptr;
}

bool HouseAdStage::IsBannerVisible() const {
  engine::GameObject* banner = banner_.Get();
  return banner != nullptr && !banner->IsDestroyQueued() && banner->activeSelf();
}

void HouseAdStage::ShowFullscreen(const HouseAdCard& card, AdFormat format) {
  RemoveFullscreen();
  engine::GameObject* screen = MakePanel(format == AdFormat::RewardedVideo ? "HouseRewarded" : "HouseInterstitial",
                                         canvas_.Get());
  Place(screen, {0.0f, 0.0f}, {1.0f, 1.0f});
  // The shade takes every tap, so nothing of the game underneath is touched while the ad is up.
  screen->AddComponent<engine::Image>()->SetColor(kShade);
  engine::GameObject* frame = MakePanel("HouseAdFrame", screen);
  Place(frame, {0.06f, 0.14f}, {0.94f, 0.86f});
  frame->AddComponent<engine::Image>()->SetColor(card.accent);
  engine::GameObject* face = MakePanel("HouseAdCard", frame);
  Place(face, {0.0f, 0.0f}, {1.0f, 1.0f}, kBorder * 2.0f);
  face->AddComponent<engine::Image>()->SetColor(card.background);
  face->AddComponent<engine::Button>()->onClick.AddListener([this, format] {
    if (mediation_ != nullptr) mediation_->ClickCard(format);
  });
  AddPicture(face, card, {0.15f, 0.42f}, {0.85f, 0.9f});
  engine::Text* title = MakeText("HouseAdTitle", face, card.title, 80);
  Place(title->gameObject(), {0.05f, 0.26f}, {0.95f, 0.4f});
  title->bold = true;
  engine::Text* text = MakeText("HouseAdText", face, card.text, 44);
  Place(text->gameObject(), {0.05f, 0.08f}, {0.95f, 0.26f});
  // Starts blank, and stays so for an interstitial with no close delay, where the mediation sets
  // no countdown.
  countdown_ = MakeText("HouseAdCountdown", screen, "", 40);
  Place(countdown_->gameObject(), {0.06f, 0.86f}, {0.7f, 0.94f});
  engine::GameObject* close = MakePanel("HouseAdClose", screen);
  // The close button sits above the frame, which ends at 0.86 of the height, so a tap on it cannot
  // land on the card.
  Place(close, {0.72f, 0.87f}, {0.94f, 0.94f});
  close->AddComponent<engine::Image>()->SetColor(card.accent);
  close->AddComponent<engine::Button>()->onClick.AddListener([this] {
    if (mediation_ != nullptr) mediation_->CloseFullscreen();
  });
  closeLabel_ = MakeText("HouseAdCloseLabel", close, "Close", 40);
  closeLabel_->SetColor(card.background);
  Place(closeLabel_->gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f});
  close_ = close;
  fullscreen_ = screen;
  // OfferClose later turns Skip into Close when the reward is earned, or reveals the hidden button
  // of an interstitial.
  if (format == AdFormat::RewardedVideo) {
    closeLabel_->SetText("Skip");
  } else {
    close->SetActive(false);
  }
}

void HouseAdStage::OfferClose(const std::string& label) {
  // Both references are empty when no full-screen ad is up, and the call then does nothing.
  if (engine::Text* text = closeLabel_.Get()) text->SetText(label);
  if (engine::GameObject* close = close_.Get()) close->SetActive(true);
}

void HouseAdStage::SetCountdown(const std::string& text) {
  if (engine::Text* countdown = countdown_.Get()) countdown->SetText(text);
}

void HouseAdStage::RemoveFullscreen() {
  if (engine::GameObject* screen = fullscreen_.Get()) engine::Destroy(screen);
  fullscreen_ = nullptr;
  // These three lie under the destroyed screen; clearing them stops later calls from writing to
  // objects on their way out.
  close_ = nullptr;
  closeLabel_ = nullptr;
  countdown_ = nullptr;
}

}  // namespace Plenth::GameOps::Sdk
