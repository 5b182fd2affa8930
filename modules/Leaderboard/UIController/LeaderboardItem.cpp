/*
 * Fills one leaderboard row from a data record. Texts and the striped background are set first;
 * tomb and badge follow, using sprites taken from the LeaderboardManager instance. References left
 * unset are skipped, so a template may omit parts of the row.
 */
#include "modules/Leaderboard/UIController/LeaderboardItem.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "modules/Leaderboard/Manager/LeaderboardManager.h"

namespace Scarrow {
namespace {

void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// Returns null for places after the third, and SetData takes null as the sign to hide the badge.
std::shared_ptr<engine::Sprite> BadgeFor(const Ossel::LeaderboardManager& pictures, int place) {
  switch (place) {
    case 1: return pictures.GoldRankSpr();
    case 2: return pictures.SilverRankSpr();
    case 3: return pictures.BronzeRankSpr();
    default: return nullptr;
  }
}

}  // namespace

void LeaderboardItem::DescribeFields(engine::FieldList<LeaderboardItem>& fields) {
  fields.Field("_bg", &LeaderboardItem::_bg)
      .Field("_rankBG", &LeaderboardItem::_rankBG)
      .Field("_tombImg", &LeaderboardItem::_tombImg)
      .Field("_rankTMP", &LeaderboardItem::_rankTMP)
      .Field("_name", &LeaderboardItem::_name)
      .Field("_numberOfDeathsTMP", &LeaderboardItem::_numberOfDeathsTMP)
      .Field("_currentLevelTMP", &LeaderboardItem::_currentLevelTMP);
}

void LeaderboardItem::SetData(const LeaderboardItemData& leaderboardItemData, bool isPlayer) {
  const int place = leaderboardItemData.Rank;
  const Ossel::LeaderboardManager* pictures = Ossel::LeaderboardManager::Instance();
  // Places 1, 3 and 5 show their background while 2 and 4 hide it, but a player at place 4 still
  // shows one. Other rows keep the sprite they came with.
  if (_bg) {
    if (isPlayer && pictures != nullptr) _bg->SetSprite(pictures->PlayerBGSpr());
    _bg->SetEnabled(isPlayer || place % 2 != 0);
  }
  SetLabel(_rankTMP, std::to_string(place));
  SetLabel(_name, leaderboardItemData.Name);
  SetLabel(_numberOfDeathsTMP, std::to_string(leaderboardItemData.NumberOfDeaths));
  SetLabel(_currentLevelTMP, std::to_string(leaderboardItemData.CurrentLevel));
  // Without the manager the texts above are already in place, and the tomb and badge stay as the
  // template has them.
  if (pictures == nullptr) return;
  if (_tombImg) {
    // A pinned player at place 57, for example, gets the stone tomb and no badge.
    const bool golden = place >= 1 && place <= GOLD_TOMB_PLACES;
    _tombImg->SetSprite(golden ? pictures->TombGoldSpr() : pictures->TombStoneSpr());
  }
  if (_rankBG) {
    std::shared_ptr<engine::Sprite> badge = BadgeFor(*pictures, place);
    _rankBG->gameObject()->SetActive(badge != nullptr);
    if (badge) _rankBG->SetSprite(std::move(badge));
  }
}

}  // namespace Scarrow

GRINDLEBY_COMPONENT(Scarrow::LeaderboardItem)
