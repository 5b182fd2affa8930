/*
 * Opens the skin popup, fills its scrolling grid with a card for each skin and keeps the preview
 * in step with the choice. ShowUI stores the popup first, because CreateSkinUIs and the handlers
 * all read it from there. Choices arrive through the shared ChooseSkin event, which ShowUI also
 * fires for the skin in use. Closing drops the popup but leaves the ChooseSkin subscription, which
 * lasts until OnDestroy; with no popup held, OnChooseSkin returns at once.
 */
#include "modules/MenuPopupSkinSelection/Manager/SkinSelectionPopupUIManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/Common/UI/UIManager.h"
#include "game/Managers/EventManager.h"
#include "game/Skin/SkinManager.h"
#include "modules/Common/AppManager.h"
#include "modules/MenuPopupSkinSelection/UIController/SkinUI.h"

namespace Ossel {
namespace {

constexpr std::string_view kTag = "[SkinSelectionPopupUIManager] ";

// Gives null both for a missing object and for one whose transform is not a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* object) {
  return object != nullptr ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
}

}  // namespace

void SkinSelectionPopupUIManager::DescribeFields(engine::FieldList<SkinSelectionPopupUIManager>& f) {
  f.Field("_groupSkinUIPrefab", &SkinSelectionPopupUIManager::_groupSkinUIPrefab)
      .Field("_skinUIPrefab", &SkinSelectionPopupUIManager::_skinUIPrefab);
}

int SkinSelectionPopupUIManager::RowCount(int skinCount) {
  // Division rounded up: with four cards to a row, 9 skins give (9 + 3) / 4 = 3 rows. No skins, or
  // a negative count, still give 1.
  return std::max(1, (std::max(skinCount, 0) + CARDS_PER_ROW - 1) / CARDS_PER_ROW);
}

void SkinSelectionPopupUIManager::ShowUI() {
  SkinSelectionPopupUI* popup = AppManager::ShowSafeOverlayUI<SkinSelectionPopupUI>(UI_PATH, false);
  _skinSelectionPopupUI = popup;
  if (popup == nullptr) return;
  // Removed first, so a popup that is already open does not end up with two subscriptions.
  popup->OnButtonClose.Remove(this, &SkinSelectionPopupUIManager::OnButtonCloseClicked);
  popup->OnButtonClose.Add(this, &SkinSelectionPopupUIManager::OnButtonCloseClicked);
  Scarrow::EventManager* events = Scarrow::EventManager::Instance();
  if (events != nullptr) {
    // Once however often the popup opens: a second subscription would preview every choice twice.
    events->ChooseSkin.Remove(this, &SkinSelectionPopupUIManager::OnChooseSkin);
    events->ChooseSkin.Add(this, &SkinSelectionPopupUIManager::OnChooseSkin);
  }
  // The cards are built even without an event hub; only previewing and choosing need it.
  CreateSkinUIs();
  if (events == nullptr) {
    engine::Log::Error(std::string(kTag) + "No event hub; the popup cannot preview or choose skins");
    return;
  }
  // Goes through the event subscribed to above, so OnChooseSkin fills the preview before the
  // player picks a card.
  if (const Scarrow::SkinManager* skins = Scarrow::SkinManager::Instance()) events->ChooseSkin(skins->UsingSkin());
  events->ResetNewSkinNoti();
}

void SkinSelectionPopupUIManager::CreateSkinUIs() {
  SkinSelectionPopupUI* popup = _skinSelectionPopupUI.Get();
  const Scarrow::SkinManager* skins = Scarrow::SkinManager::Instance();
  if (popup == nullptr || skins == nullptr) return;
  engine::RectTransform* content = popup->ScrollerTrans();
  if (content == nullptr || _groupSkinUIPrefab == nullptr || _skinUIPrefab == nullptr) {
    engine::Log::Error(std::string(kTag) + "The popup has no grid content, or the row or card template is missing");
    return;
  }
  const auto& list = skins->ListSkinSO();
  const int rows = RowCount(static_cast<int>(list.size()));
  float rowHeight = 0.0f;
  // Runs on across the rows and is not reset: with four cards to a row, row 1 starts at skin 4.
  // The last row stops early when the list runs out.
  size_t next = 0;
  for (int row = 0; row < rows; ++row) {
    engine::GameObject* group = engine::Instantiate(_groupSkinUIPrefab, content);
    engine::RectTransform* groupRect = RectOf(group);
    if (groupRect == nullptr) {
      engine::Log::Error(std::string(kTag) + "The row template " + _groupSkinUIPrefab->ResourcePath() +
                         " did not build a RectTransform");
      if (group != nullptr) engine::Destroy(group);
      return;
    }
    group->SetName("GroupSkinUI_" + std::to_string(row));
    // Rows hang from the top of the content, one under the other.
    rowHeight = groupRect->sizeDelta().y;
    groupRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    groupRect->SetPivot({0.5f, 1.0f});
    // With rows 200 high, the offsets are 0, -200 and -400.
    groupRect->SetAnchoredPosition({0.0f, -rowHeight * static_cast<float>(row)});
    for (int column = 0; column < CARDS_PER_ROW && next < list.size(); ++column, ++next) {
      engine::GameObject* card = engine::Instantiate(_skinUIPrefab, groupRect);
      SkinUI* skinUI = card != nullptr ? card->GetComponent<SkinUI>() : nullptr;
      if (skinUI == nullptr) {
        engine::Log::Error(std::string(kTag) + "The card template " + _skinUIPrefab->ResourcePath() + " has no SkinUI");
        if (card != nullptr) engine::Destroy(card);
        return;
      }
      // A null entry still gets a card, which keeps its template name.
      if (list[next] != nullptr) card->SetName("SkinUI_" + std::to_string(list[next]->ID()));
      // Four columns of equal width.
      if (engine::RectTransform* cardRect = RectOf(card)) {
        // The middle of the column as a share of the row's width: 0.5 / 4 = 0.125 for column 0 and
        // 3.5 / 4 = 0.875 for column 3.
        const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(CARDS_PER_ROW);
        cardRect->SetAnchors({x, 0.5f}, {x, 0.5f});
        cardRect->SetAnchoredPosition({0.0f, 0.0f});
      }
      skinUI->SetData(list[next]);
    }
  }
  // Makes the content as tall as its rows, so three rows of 200 give 600. It comes last because
  // the height is known only once a row exists.
  content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, rowHeight * static_cast<float>(rows));
}

// Updates only the popup's preview and texts; it does not change the skin in use. Runs for every
// ChooseSkin event, so it must cope with a closed popup and a null skin.
void SkinSelectionPopupUIManager::OnChooseSkin(std::shared_ptr<Scarrow::SkinSO> chosen) {
  SkinSelectionPopupUI* popup = _skinSelectionPopupUI.Get();
  const Scarrow::SkinManager* skins = Scarrow::SkinManager::Instance();
  if (popup == nullptr || chosen == nullptr || skins == nullptr) return;
  popup->SetSkinPreviewImg(chosen);
  popup->SetNameTMP(chosen->Name());
  // A locked skin shows its hint in place of its description.
  popup->SetDescriptionTMP(skins->IsSkinUnlocked(chosen->ID()) ? chosen->Description() : chosen->GetHint());
}

void SkinSelectionPopupUIManager::OnButtonCloseClicked() {
  SkinSelectionPopupUI* popup = _skinSelectionPopupUI.Get();
  if (popup == nullptr) return;
  popup->OnButtonClose.Remove(this, &SkinSelectionPopupUIManager::OnButtonCloseClicked);
  // Cleared before the release, so a choice that arrives during it no longer reaches this popup.
  _skinSelectionPopupUI = nullptr;
  if (auto* ui = Plenth::Common::UI::UIManager::Instance()) {
    ui->ReleaseUI(popup, /*destroy=*/true);
  } else {
    // Without a UI manager the object is destroyed directly, so the popup goes away in either
    // case.
    engine::Destroy(popup->gameObject());
  }
}

// Takes this object out of both events, which would otherwise keep calling a destroyed manager. An
// open popup is left in place.
void SkinSelectionPopupUIManager::OnDestroy() {
  if (Scarrow::EventManager* events = Scarrow::EventManager::Instance()) {
    events->ChooseSkin.Remove(this, &SkinSelectionPopupUIManager::OnChooseSkin);
  }
  if (SkinSelectionPopupUI* popup = _skinSelectionPopupUI.Get()) {
    popup->OnButtonClose.Remove(this, &SkinSelectionPopupUIManager::OnButtonCloseClicked);
  }
}

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::SkinSelectionPopupUIManager)
