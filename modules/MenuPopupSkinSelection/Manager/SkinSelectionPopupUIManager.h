#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/resources/FieldList.h"
#include "engine/resources/Template.h"
#include "framework/CustomUtils/SingletonMono.h"
#include "game/Skin/SkinSO.h"
#include "modules/MenuPopupSkinSelection/UIController/SkinSelectionPopupUI.h"

namespace Ossel {

// The skin popup's module: opens the popup over the menus with a card for every skin in rows
// of four, previews the skin chosen last and closes the popup. Choosing itself belongs to the
// skin manager, which makes an owned skin the one in use when a card raises ChooseSkin.
class SkinSelectionPopupUIManager : public CustomUtils::SingletonMono<SkinSelectionPopupUIManager> {
 public:
  static constexpr std::string_view UI_PATH = "Ossel/SkinSelectionPopupUI";
  static constexpr int CARDS_PER_ROW = 4;

  // Rows for `skinCount` cards: enough for every skin, the last one partly filled when the
  // count is not a multiple of four, and at least one.
  static int RowCount(int skinCount);

  // Shows a new popup, builds its grid, previews the skin in use and clears the new-skin flag.
  void ShowUI();
  void OnButtonCloseClicked();
  // Shows `chosen` in the popup's preview; nothing while no popup is open.
  void OnChooseSkin(std::shared_ptr<Scarrow::SkinSO> chosen);
  void CreateSkinUIs();

  // The popup while it is open; nullptr once it is closed.
  SkinSelectionPopupUI* Popup() const { return _skinSelectionPopupUI.Get(); }

  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<SkinSelectionPopupUIManager>& f);

 private:
  std::shared_ptr<engine::Template> _groupSkinUIPrefab;
  std::shared_ptr<engine::Template> _skinUIPrefab;
  engine::Ref<SkinSelectionPopupUI> _skinSelectionPopupUI;
};

}  // namespace Ossel
