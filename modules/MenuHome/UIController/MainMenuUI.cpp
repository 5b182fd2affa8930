/*
 * Links the main menu's widgets to the audio manager and to values handed in by callers. Each
 * switch button first flips the audio state and then redraws its icon from that state, so the icon
 * is never tracked separately. The setters skip a widget whose reference is empty.
 */
#include "modules/MenuHome/UIController/MainMenuUI.h"

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "modules/AudioManager/AudioManager.h"

namespace Ossel {

void MainMenuUI::DescribeFields(engine::FieldList<MainMenuUI>& fields) {
  fields.Inherit<Plenth::Common::UI::UIController>()
      .Field("_notiSpriteRed", &MainMenuUI::_notiSpriteRed)
      .Field("_notiSpriteYellow", &MainMenuUI::_notiSpriteYellow)
      .Field("_activeMusicSprite", &MainMenuUI::_activeMusicSprite)
      .Field("_inactiveMusicSprite", &MainMenuUI::_inactiveMusicSprite)
      .Field("_activeMSoundSprite", &MainMenuUI::_activeMSoundSprite)
      .Field("_inactiveMSoundSprite", &MainMenuUI::_inactiveMSoundSprite)
      .Field("_characterImg", &MainMenuUI::_characterImg)
      .Field("_skinNotiImg", &MainMenuUI::_skinNotiImg)
      .Field("_musicImg", &MainMenuUI::_musicImg)
      .Field("_soundImg", &MainMenuUI::_soundImg)
      .Field("_rankTMP", &MainMenuUI::_rankTMP)
      .Method("TapPlayButton", &MainMenuUI::TapPlayButton)
      .Method("TapSettingButton", &MainMenuUI::TapSettingButton)
      .Method("TapSkinSelectionButton", &MainMenuUI::TapSkinSelectionButton)
      .Method("TapLeaderBoardButton", &MainMenuUI::TapLeaderBoardButton)
      .Method("TapMusicButton", &MainMenuUI::TapMusicButton)
      .Method("TapSoundButton", &MainMenuUI::TapSoundButton);
}

void MainMenuUI::TapMusicButton() {
  // The toggle has to come before the reset, which reads the switch back to pick the sprite.
  if (AudioManager* audio = AudioManager::Instance()) audio->ToggleMusic();
  ResetMusicButton();
}

void MainMenuUI::TapSoundButton() {
  if (AudioManager* audio = AudioManager::Instance()) audio->ToggleSfx();
  ResetSoundButton();
}

// Shows the sprite and sizes its box from the sprite's pixel rectangle: at 2 * 7.5 = 15 units per
// pixel, a 16 x 24 sprite gets a box of 240 x 360. A null sprite leaves the current picture and
// size as they are.
void MainMenuUI::SetCharacterImg(std::shared_ptr<engine::Sprite> spr) {
  engine::Image* image = _characterImg.Get();
  if (image == nullptr || spr == nullptr) return;
  // Read before the move below, which leaves spr null.
  const engine::RectInt rect = spr->rect();
  const float unitsPerPixel = CHARACTER_SCALE * UNITS_PER_PIXEL;
  image->SetSprite(std::move(spr));
  if (engine::RectTransform* box = image->rectTransform()) {
    box->SetSizeDelta({static_cast<float>(rect.w) * unitsPerPixel, static_cast<float>(rect.h) * unitsPerPixel});
  }
}

void MainMenuUI::ToggleNewSkinNoti(bool hasNewSkin) {
  // The marker is not hidden when there is no new skin; it changes to the yellow sprite.
  if (engine::Image* marker = _skinNotiImg.Get()) marker->SetSprite(hasNewSkin ? _notiSpriteRed : _notiSpriteYellow);
}

void MainMenuUI::ResetMusicButton() {
  const AudioManager* audio = AudioManager::Instance();
  // With no audio manager the switch is drawn as on.
  const bool on = audio == nullptr || audio->IsEnableMusic();
  if (engine::Image* image = _musicImg.Get()) image->SetSprite(on ? _activeMusicSprite : _inactiveMusicSprite);
}

void MainMenuUI::ResetSoundButton() {
  const AudioManager* audio = AudioManager::Instance();
  const bool on = audio == nullptr || audio->IsEnableSound();
  if (engine::Image* image = _soundImg.Get()) image->SetSprite(on ? _activeMSoundSprite : _inactiveMSoundSprite);
}

// A rank of 12 reads "NO. 12 WORLD"; the number is not checked or clamped.
void MainMenuUI::SetRankTMP(int rank) {
  if (engine::Text* label = _rankTMP.Get()) label->SetText("NO. " + std::to_string(rank) + " WORLD");
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::MainMenuUI)
