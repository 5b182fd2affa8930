#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/careless/CarelessRun.h"
#include "tools/levelplay/SolutionPlay.h"

namespace grindleby::tools {

// From this level on, a careless player must die on its first life; the first levels teach.
constexpr int kFirstBetrayingLevel = 4;

// Deaths by the same kind of trap in the same half-unit cell.
struct DeathCluster {
  std::string trap;
  float x = 0.0f;  // the cell's centre
  float y = 0.0f;
  int count = 0;
};

// A level's deaths over every run, most frequent first (ties in trap and place order).
std::vector<DeathCluster> ClusterDeaths(const CarelessLevel& level);

// The players who won on their first life, in play order.
std::vector<const CarelessRun*> FirstLifeWinners(const CarelessLevel& level);
std::vector<const CarelessRun*> Winners(const CarelessLevel& level);

// Whether `level` is one that must catch every careless player on the first life.
bool MustBetray(const CarelessLevel& level);

// A few lines per level: first-life winners (the line reads "<name>: won on the first life
// by ..."), winners with retries (unless the run stopped at first deaths), deaths and where.
void PrintCarelessLevel(std::ostream& out, const CarelessLevel& level, const CarelessLimits& limits);

// Every run of every level, deaths included.
nlohmann::json CarelessJson(const std::vector<CarelessLevel>& levels, const CarelessLimits& limits);

// The levels document's section on careless players: per level the solution's length, the
// first-life and retry results and the most frequent deaths; `solutions` by level number.
std::string CarelessMarkdown(const std::vector<CarelessLevel>& levels, const CarelessLimits& limits,
                             const std::map<int, SolutionResult>& solutions);

// Puts `section` in place of the one between the section markers of the document `text`, or
// appends it when there is none; nullopt when only one marker is there (or they are out of
// order), since replacing from a stray marker would lose what follows it.
std::optional<std::string> ReplaceCarelessSection(const std::string& text, const std::string& section);

}  // namespace grindleby::tools
