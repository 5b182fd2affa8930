#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Common/UI/UIController.h"
#include "game/Leaderboard/LeaderboardItemData.h"
#include "modules/Leaderboard/UIController/LeaderboardItem.h"

namespace Ossel {

// The leaderboard screen: the rows in a vertical scroll view, the player's own row pinned
// below it while the player is outside the list, hints that more rows lie above or below,
// and a close button. It only raises OnCloseClicked; the leaderboard module fills and closes it.
class LeaderboardUI : public Plenth::Common::UI::UIController {
 public:
  static constexpr float CONTENT_HEIGHT_WITH_PLAYER = 2120.0f;
  static constexpr float CONTENT_HEIGHT = 2000.0f;
  // Scroll positions (1 the top, 0 the bottom) from which no more rows lie that way.
  static constexpr float TOP_POSITION = 0.95f;
  static constexpr float BOTTOM_POSITION = 0.05f;

  // Raised by the close button and the back key.
  engine::Event<> OnCloseClicked;

  engine::RectTransform* ScrollviewContent() const { return _scrollviewContent.Get(); }
  engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
  Scarrow::LeaderboardItem* LeaderboardPlayer() const { return _leaderBoardPlayer.Get(); }

  // Shows or hides the pinned player row; the list's content is a little taller while it shows.
  void ToggleLeaderboardPlayer(bool isShow);
  void SetLeaderboardUserData(const Scarrow::LeaderboardItemData& leaderboardPlayerData);
  // Shows the up and down hints for the scroll view's position.
  void OnScroll();
  void TapCloseButton();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<LeaderboardUI>& fields);

 protected:
  void OnBack() override { TapCloseButton(); }

 private:
  void OnScrollMoved(engine::Vector2) { OnScroll(); }

  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::RectTransform> _scrollviewContent;
  engine::Ref<Scarrow::LeaderboardItem> _leaderBoardPlayer;
  engine::Ref<engine::GameObject> _upBtn;
  engine::Ref<engine::GameObject> _downBtn;
};

}  // namespace Ossel
