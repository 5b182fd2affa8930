#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Leaderboard/LeaderboardItemData.h"
#include "game/SaveData/UserData.h"

namespace Scarrow {

// A record decoded from its stored text, or why it could not be.
template <class Record>
struct DecodedRecord {
  std::optional<Record> record;
  std::string problem;  // e.g. "decrypts but is not JSON", "member \"Rank\" is not a 32-bit integer"
};

// The stored forms of the two saved records (Base64 of IV and AES-256-CBC of compact JSON),
// decoded under this build's key. Any text is accepted as input: these never throw.
class SaveRecord {
 public:
  // The player record; empty text and JSON null are problems, not records.
  static DecodedRecord<UserData> DecodeUserData(std::string_view storedText);
  // The leaderboard rivals, under the same rules.
  static DecodedRecord<std::vector<LeaderboardItemData>> DecodeRivals(std::string_view storedText);
};

}  // namespace Scarrow
