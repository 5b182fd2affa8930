/*
 * Reacts to scrolling and taps on the leaderboard screen. The scroll view's change event leads to
 * OnScroll, which switches the two hints, while the close button and the back key both end in
 * OnCloseClicked. The owner calls ToggleLeaderboardPlayer and SetLeaderboardUserData to control
 * the pinned row.
 */
#include "modules/Leaderboard/UIController/LeaderboardUI.h"

#include "engine/resources/ComponentRegistry.h"

namespace Ossel {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Inherit brings in the base controller's fields, and Method exposes TapCloseButton by name so
// that it can be bound from data.
void LeaderboardUI::DescribeFields(engine::FieldList<LeaderboardUI>& fields) {
  fields.Inherit<Plenth::Common::UI::UIController>()
      .Field("_scrollRect", &LeaderboardUI::_scrollRect)
      .Field("_scrollviewContent", &LeaderboardUI::_scrollviewContent)
      .Field("_leaderBoardPlayer", &LeaderboardUI::_leaderBoardPlayer)
      .Field("_upBtn", &LeaderboardUI::_upBtn)
      .Field("_downBtn", &LeaderboardUI::_downBtn)
      .Method("TapCloseButton", &LeaderboardUI::TapCloseButton);
}

void LeaderboardUI::Awake() {
  if (_scrollRect) _scrollRect->onValueChanged.Add(this, &LeaderboardUI::OnScrollMoved);
}

// Sets the hints for a list at its top, before any scroll event has arrived.
void LeaderboardUI::Start() {
  SetShown(_upBtn, false);
  SetShown(_downBtn, true);
}

// Undoes the subscription made in Awake, so the scroll view does not call a destroyed screen.
void LeaderboardUI::OnDestroy() {
  if (_scrollRect) _scrollRect->onValueChanged.Remove(this, &LeaderboardUI::OnScrollMoved);
}

void LeaderboardUI::ToggleLeaderboardPlayer(bool isShow) {
  if (_leaderBoardPlayer) _leaderBoardPlayer->gameObject()->SetActive(isShow);
  if (engine::RectTransform* content = _scrollviewContent.Get()) {
    // The width is kept; showing the pinned row adds 120 units of height.
    content->SetSizeDelta({content->sizeDelta().x, isShow ? CONTENT_HEIGHT_WITH_PLAYER : CONTENT_HEIGHT});
  }
}

void LeaderboardUI::SetLeaderboardUserData(const Scarrow::LeaderboardItemData& leaderboardPlayerData) {
  if (_leaderBoardPlayer) _leaderBoardPlayer->SetData(leaderboardPlayerData, /*isPlayer=*/true);
}

void LeaderboardUI::OnScroll() {
  if (!_scrollRect) return;
  const float position = _scrollRect->verticalNormalizedPosition();
  if (position >= TOP_POSITION) {
    SetShown(_upBtn, false);
    SetShown(_downBtn, true);
    return;
  }
  // Position 0.5 shows both hints, 0.97 just the lower one and 0.05 just the upper one.
  SetShown(_upBtn, true);
  SetShown(_downBtn, position > BOTTOM_POSITION);
}

void LeaderboardUI::TapCloseButton() { OnCloseClicked.Invoke(); }

}  // namespace Ossel

GRINDLEBY_COMPONENT(Ossel::LeaderboardUI)
