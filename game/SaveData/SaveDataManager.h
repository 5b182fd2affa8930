#pragma once

#include <string_view>
#include <vector>

#include "framework/CustomUtils/SingletonMono.h"
#include "game/Leaderboard/LeaderboardItemData.h"
#include "game/SaveData/UserData.h"

namespace Scarrow {

// Owns the one player record for the whole run and writes it, encrypted, to the preference store.
// A stored record that cannot be decoded is kept aside under a new key; the previous save's
// record is used when it decodes, otherwise the defaults. Each write is announced on the event
// stream as "save_written" or "save_failed".
class SaveDataManager : public CustomUtils::SingletonMono<SaveDataManager> {
 public:
  // The record; first-run defaults until LoadUserData has run.
  UserData& GetUserData() { return _userData; }
  bool HasUserData() const { return _loaded; }

  void LoadUserData();
  void SaveUserData();
  std::vector<LeaderboardItemData> LoadLeaderboardBotData();
  void SaveLeaderboardBotData(const std::vector<LeaderboardItemData>& leaderboardBotDatas);

  // The first-run record, dated now.
  static UserData FirstRunUserData();

 private:
  UserData _userData = FirstRunUserData();
  bool _loaded = false;
};

}  // namespace Scarrow
