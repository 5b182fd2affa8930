#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/ModuleLinks/GameplayHud.h"
#include "game/ModuleLinks/ModuleLinks.h"

namespace grindleby::testing {

// A HUD that records what gameplay asks of it; gameplay finds it, in place of any real one,
// while it lives.
class FakeHud : public engine::Object, public Scarrow::GameplayHud {
 public:
  explicit FakeHud(bool shown) : shown_(shown) {}

  bool IsUIEnabled() const override { return shown_; }
  void ToggleLevelText(bool isShown) override { levelTextShown = isShown; }
  void SetCurrentLevelText(std::string_view text) override { levelText = text; }
  void SetHomeBtnIntractableStatus(bool interactable) override { home.push_back(interactable); }
  void SetReplayBtnIntractableStatus(bool interactable) override { replay.push_back(interactable); }
  void SetSkipLevelBtnIntractableStatus(bool interactable) override { skip.push_back(interactable); }
  void ShowComingSoonLevelPopup() override { ++comingSoonShown; }

  bool levelTextShown = false;
  std::string levelText;
  std::vector<bool> home, replay, skip;
  int comingSoonShown = 0;

 private:
  bool shown_;
  Scarrow::ModuleLinks::StandIn<Scarrow::GameplayHud> standIn_{*this};
};

}  // namespace grindleby::testing
