#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/UIController.h"

namespace Ossel {

// The main menu: the character in the chosen skin, the world rank, the new-skin marker, the
// music and sound switches and the play, settings, skins and leaderboard buttons.
class MainMenuUI : public Plenth::Common::UI::UIController {
 public:
  // The character image is this many times the sprite's size at the levels' scale.
  static constexpr float CHARACTER_SCALE = 2.0f;
  // Canvas units per art pixel (the UI kit's grid).
  static constexpr float UNITS_PER_PIXEL = 7.5f;

  engine::Event<> OnPlayButtonTapped;
  engine::Event<> OnSettingsButtonTapped;
  engine::Event<> OnSkinSelectionButtonTapped;
  engine::Event<> OnLeaderBoardButtonTapped;
  // The back key while the menu is the top screen.
  engine::Event<> OnBackKeyPressed;

  void TapPlayButton() { OnPlayButtonTapped.Invoke(); }
  void TapSettingButton() { OnSettingsButtonTapped.Invoke(); }
  void TapSkinSelectionButton() { OnSkinSelectionButtonTapped.Invoke(); }
  void TapLeaderBoardButton() { OnLeaderBoardButtonTapped.Invoke(); }
  // Flip the audio manager's switch (which stores it) and show its new state.
  void TapMusicButton();
  void TapSoundButton();

  void SetCharacterImg(std::shared_ptr<engine::Sprite> spr);
  void ToggleNewSkinNoti(bool hasNewSkin);
  void ResetMusicButton();
  void ResetSoundButton();
  void SetRankTMP(int rank);

  engine::Image* CharacterImg() const { return _characterImg.Get(); }
  engine::Image* SkinNotiImg() const { return _skinNotiImg.Get(); }
  engine::Image* MusicImg() const { return _musicImg.Get(); }
  engine::Image* SoundImg() const { return _soundImg.Get(); }
  engine::Text* RankTMP() const { return _rankTMP.Get(); }

  static void DescribeFields(engine::FieldList<MainMenuUI>& fields);

 protected:
  void OnBack() override { OnBackKeyPressed.Invoke(); }

 private:
  std::shared_ptr<engine::Sprite> _notiSpriteRed;
  std::shared_ptr<engine::Sprite> _notiSpriteYellow;
  std::shared_ptr<engine::Sprite> _activeMusicSprite;
  std::shared_ptr<engine::Sprite> _inactiveMusicSprite;
  std::shared_ptr<engine::Sprite> _activeMSoundSprite;
  std::shared_ptr<engine::Sprite> _inactiveMSoundSprite;
  engine::Ref<engine::Image> _characterImg;
  engine::Ref<engine::Image> _skinNotiImg;
  engine::Ref<engine::Image> _musicImg;
  engine::Ref<engine::Image> _soundImg;
  engine::Ref<engine::Text> _rankTMP;
};

}  // namespace Ossel
