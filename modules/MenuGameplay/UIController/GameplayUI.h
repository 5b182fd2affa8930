#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/UIController.h"

namespace Ossel {

// The in-game HUD: the level label, the touch controls (left, right, jump) and the home,
// replay and skip buttons. The controls raise the event hub's movement and jump events; the
// buttons run the callbacks its manager sets.
class GameplayUI : public Plenth::Common::UI::UIController {
 public:
  std::function<void()> ClickButtonRestartLevel;
  std::function<void()> ClickButtonHome;
  std::function<void()> ClickButtonSkipLevel;

  // Pressing left or right gives -1 or +1, releasing either gives 0.
  void Move(int32_t direction);
  void Jump();
  void StopJump();

  void RestartLevel();
  void ReturnToHome();
  void SkipLevel();

  // Shown controls are opaque white; hidden ones are fully transparent and still take touches.
  void ToggleControlBtns(bool isToggled);
  void ToggleLevelTMP(bool isToggled);
  void SetTextLevelTMP(const std::string& text);
  void SetHomeBtnIntractableStatus(bool isIntractable);
  void SetReplayBtnIntractableStatus(bool isIntractable);
  void SetSkipLevelBtnIntractableStatus(bool isIntractable);

  bool IsControlBtnsToggled() const { return _isControlBtnsToggled; }

  static void DescribeFields(engine::FieldList<GameplayUI>& fields);

 private:
  static void Tint(engine::Image* image, engine::Color color);

  engine::Ref<engine::Text> _levelTMP;
  engine::Ref<engine::Image> _leftBtn;
  engine::Ref<engine::Image> _rightBtn;
  engine::Ref<engine::Image> _jumpBtn;
  engine::Ref<engine::Button> _homeBtn;
  engine::Ref<engine::Button> _replayBtn;
  engine::Ref<engine::Button> _skipLevelBtn;
  bool _isControlBtnsToggled = true;
};

}  // namespace Ossel
