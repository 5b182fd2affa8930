/*
 * Boots the main scene on a headless display and pictures one screen at a time in it. Boot has to
 * succeed before Shoot is called, because Shoot uses the display and the screen manager without
 * checking them. Shoot sets the safe area, opens the screen through Open, fills in sample texts,
 * lets frames pass, reads the pixels and releases the screen again. The scene only advances
 * through Settle, so each wait between these steps is a set number of frames.
 */
#include "tools/screengallery/ScreenGallery.h"

#include <iostream>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/UIManager.h"
#include "game/Character/Character.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Skin/SkinManager.h"
#include "modules/Leaderboard/Manager/LeaderboardManager.h"
#include "modules/MenuGameover/Manager/GameoverUIManager.h"
#include "modules/MenuGameplay/Manager/GameplayUIManager.h"
#include "modules/MenuPopupSkinSelection/Manager/SkinSelectionPopupUIManager.h"
#include "modules/MenuSelectLevel/Manager/SelectLevelManager.h"
#include "modules/MenuSetting/Manager/SettingManager.h"

namespace grindleby::tools {
namespace {

using Plenth::Common::UI::UIController;
using Plenth::Common::UI::UIManager;

// Frames a screen gets before its picture: the safe-area fitters and the layout settle in one,
// the rest lets a screen's own first-frame work (labels filled in its start hook) land.
constexpr int kFramesBeforePicture = 3;

// Searches depth first, starting with the root itself, and returns the first match. When several
// objects share a name, the earliest in tree order wins.
engine::GameObject* FindBelow(engine::GameObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (engine::Transform* child : root.transform()->children()) {
    if (engine::GameObject* found = FindBelow(*child->gameObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

ScreenGallery::ScreenGallery() { scene_.MakeCurrent(); }

// The insets are set through a static call and would outlast the gallery, so the last shot's are
// cleared.
ScreenGallery::~ScreenGallery() { engine::Screen::SetEmulatedInsets({}); }

// Runs whole frames with no keys injected. New objects and layout changes get their chance to take
// effect here.
void ScreenGallery::Settle(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine::Input::BeginFrame();
    scene_.Step();
  }
}

bool ScreenGallery::Boot() {
  display_ = engine::Display::OpenHeadless();
  if (!display_) {
    std::cerr << "screengallery: no headless display\n";
    return false;
  }
  auto main = engine::Template::LoadResource("Scenes/Main");
  if (!main || engine::Instantiate(main) == nullptr) {
    std::cerr << "screengallery: the main scene does not load (see the log lines above)\n";
    return false;
  }
  // Gives the new scene a frame before its managers are looked up.
  Settle(1);
  // The level select belongs to another composition: build its manager here.
  if (Ossel::SelectLevelManager::Instance() == nullptr) {
    engine::Instantiate(engine::Template::LoadResource("Ossel/SelectLevelManager"));
  }
  // The backdrop is optional: without a level manager or a character, Boot carries on. The
  // character is fetched after CreateLevel and shown explicitly.
  if (Scarrow::LevelManager* levels = Scarrow::LevelManager::Instance()) {
    levels->CreateLevel(1);
    Scarrow::CharacterManager* characters = Scarrow::CharacterManager::Instance();
    if (Scarrow::Character* character = characters ? characters->GetCharacter() : nullptr) character->Show();
  }
  Settle(2);
  // Unlike the backdrop, the screen manager is required, since Shoot opens and releases screens
  // through it.
  if (UIManager::Instance() == nullptr) {
    std::cerr << "screengallery: the main scene has no screen manager\n";
    return false;
  }
  // Only the screen being pictured shows: whatever the start put up goes.
  for (size_t layer = 0; layer < UIManager::Instance()->UILayers().size(); ++layer) {
    UIManager::Instance()->ReleaseAllUIInstances(static_cast<int>(layer));
  }
  Settle(1);
  return true;
}

// Returns the screen now showing, or null when the manager it needs is absent. Each manager is
// told to show its UI first and is then asked for the controller, which Shoot needs for finding
// labels and for the release.
UIController* ScreenGallery::Open(const std::string& path, const ScreenNote& note) {
  // Screens whose manager fills them with the game's data open through it.
  if (note.opener == "SelectLevelManager") {
    Ossel::SelectLevelManager* levels = Ossel::SelectLevelManager::Instance();
    if (levels == nullptr) return nullptr;
    // The callback does nothing, as no level is picked while a picture is taken.
    levels->Setup(path, note.story, [](const std::vector<int>&) {});
    return levels->StoryLevelUI();
  }
  if (note.opener == "LeaderboardManager") {
    Ossel::LeaderboardManager* leaderboard = Ossel::LeaderboardManager::Instance();
    if (leaderboard == nullptr) return nullptr;
    leaderboard->ShowUI();
    return leaderboard->OpenUI();
  }
  if (note.opener == "GameplayUIManager") {
    Ossel::GameplayUIManager* hud = Ossel::GameplayUIManager::Instance();
    if (hud == nullptr) return nullptr;
    hud->ShowUI();
    return hud->UI();
  }
  if (note.opener == "GameoverUIManager") {
    Scarrow::GameoverUIManager* gameover = Scarrow::GameoverUIManager::Instance();
    if (gameover == nullptr) return nullptr;
    gameover->ShowUI();
    return gameover->UI();
  }
  if (note.opener == "SettingManager") {
    Ossel::SettingManager* settings = Ossel::SettingManager::Instance();
    if (settings == nullptr) return nullptr;
    settings->ShowUI();
    return settings->UI();
  }
  if (note.opener == "SkinSelectionPopupUIManager") {
    Ossel::SkinSelectionPopupUIManager* skins = Ossel::SkinSelectionPopupUIManager::Instance();
    if (skins == nullptr) return nullptr;
    // The menu, which the gallery never reaches, is where a fresh save's first skins unlock.
    if (Scarrow::SkinManager* catalogue = Scarrow::SkinManager::Instance()) catalogue->CheckNewSkins();
    skins->ShowUI();
    return skins->Popup();
  }
  // An unknown opener is only logged; the template is then shown directly, just as when no opener
  // is given.
  if (!note.opener.empty()) {
    std::cerr << "screengallery: " << path << ": no opener named " << note.opener << "; shown as it is\n";
  }
  return UIManager::Instance()->ShowUIOnTop<UIController>(path, false, note.layer);
}

std::optional<engine::PixelArtPicture> ScreenGallery::Shoot(const std::string& path, const ScreenNote& note,
                                                            engine::SafeAreaInsets insets) {
  UIManager* manager = UIManager::Instance();
  // Set before the screen opens, with a frame to take effect, so that it opens on the right safe
  // area.
  engine::Screen::SetEmulatedInsets(insets);
  Settle(1);
  UIController* screen = Open(path, note);
  // Nothing has been opened at this point, so there is nothing to release.
  if (screen == nullptr) return std::nullopt;
  // Labels can only be found once the screen exists. A missing one is logged and the picture is
  // still taken. Texts go in before the settling frames so that the layout fits them.
  for (const auto& [name, value] : note.texts) {
    engine::GameObject* object = FindBelow(*screen->gameObject(), name);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (text != nullptr) {
      text->SetText(value);
    } else {
      std::cerr << "screengallery: " << path << " has no label named " << name << " for its sample text\n";
    }
  }
  Settle(kFramesBeforePicture);
  display_->RenderFrame();
  engine::PixelArtPicture picture;
  // The result is kept rather than acted on at once, so that the screen is released even when the
  // read fails and does not stay in the next picture.
  const bool read = display_->ReadPixels(picture.pixels);
  picture.width = display_->width();
  picture.height = display_->height();
  manager->ReleaseUI(screen, true);
  // Lets the released screen go before the next one opens.
  Settle(2);
  if (!read) return std::nullopt;
  return picture;
}

}  // namespace grindleby::tools
