#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tools/levelplay/LevelPlay.h"

namespace grindleby::tools {

// A player who does not look: the keys it holds follow a fixed pattern of the frame number,
// counted from the start of its play and running on through deaths and restarts, so each
// new life meets the pattern at a later phase. The same player always plays the same way.
class CarelessPlayer {
 public:
  explicit CarelessPlayer(std::string name) : name_(std::move(name)) {}
  virtual ~CarelessPlayer() = default;

  // "right+jump/24": the direction, then how often it jumps.
  const std::string& Name() const { return name_; }
  // The keys held on `frame` (1, 2, 3 … asked in order).
  virtual HeldKeys KeysOn(int64_t frame) = 0;

 private:
  std::string name_;
};

// Keys as a pure function of the frame.
class PatternPlayer final : public CarelessPlayer {
 public:
  PatternPlayer(std::string name, std::function<HeldKeys(int64_t)> pattern)
      : CarelessPlayer(std::move(name)), pattern_(std::move(pattern)) {}
  HeldKeys KeysOn(int64_t frame) override { return pattern_(frame); }

 private:
  std::function<HeldKeys(int64_t)> pattern_;
};

// Presses at random from a fixed seed: stretches of a random direction (leaning one way),
// or of standing still, with a jump now and then.
class RandomPlayer final : public CarelessPlayer {
 public:
  enum class Lean { Right, Left };
  RandomPlayer(std::string name, uint32_t seed, Lean lean);
  HeldKeys KeysOn(int64_t frame) override;

 private:
  std::mt19937 random_;
  Lean lean_;
  int64_t stretchEnds_ = 0;
  HeldKeys stretch_;
  bool jumpedLastFrame_ = false;
};

// Every careless player, fresh: holding right or left, each alone, with a steady jump at a
// few periods, with the jump held or mashed; back and forth either way; seeded random players.
std::vector<std::unique_ptr<CarelessPlayer>> MakeCarelessPlayers();

}  // namespace grindleby::tools
