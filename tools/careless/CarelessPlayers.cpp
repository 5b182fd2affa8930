#include "tools/careless/CarelessPlayers.h"

namespace grindleby::tools {
namespace {

enum class Direction { Right, Left };

// Jump periods in frames: mashing the key (2), then hops of about a third, two thirds and one second.
constexpr int kMashPeriod = 2;
constexpr int kJumpPeriods[] = {20, 40, 60};
// Back and forth: this long the leading way, this long back, a jump at each turn.
constexpr int kForthFrames = 50;
constexpr int kBackFrames = 25;
// Random players: stretches of 6 to 60 frames; a jump on about one frame in 24.
constexpr uint32_t kShortestStretch = 6;
constexpr uint32_t kLongestStretch = 60;
constexpr uint32_t kJumpOneIn = 24;
constexpr uint32_t kRandomSeeds[] = {1, 2, 3};

HeldKeys Toward(Direction direction) {
  HeldKeys keys;
  (direction == Direction::Right ? keys.right : keys.left) = true;
  return keys;
}

const char* NameOf(Direction direction) { return direction == Direction::Right ? "right" : "left"; }

// A jump is pressed on the first frame of each period and let go on the next.
bool JumpsOn(int64_t frame, int period) { return (frame - 1) % period == 0; }

}  // namespace

RandomPlayer::RandomPlayer(std::string name, uint32_t seed, Lean lean)
    : CarelessPlayer(std::move(name)), random_(seed), lean_(lean) {}

HeldKeys RandomPlayer::KeysOn(int64_t frame) {
  if (frame >= stretchEnds_) {
    // Half the stretches go the leaning way, three in ten the other, two in ten stand.
    const uint32_t pick = random_() % 10;
    const bool leaning = pick < 5, other = pick >= 5 && pick < 8;
    stretch_ = HeldKeys{};
    if (leaning || other) {
      const bool right = (lean_ == Lean::Right) == leaning;
      (right ? stretch_.right : stretch_.left) = true;
    }
    stretchEnds_ = frame + kShortestStretch + random_() % (kLongestStretch - kShortestStretch + 1);
  }
  HeldKeys keys = stretch_;
  // A press needs a frame up before it, so no two jumps in a row.
  keys.jump = !jumpedLastFrame_ && random_() % kJumpOneIn == 0;
  jumpedLastFrame_ = keys.jump;
  return keys;
}

std::vector<std::unique_ptr<CarelessPlayer>> MakeCarelessPlayers() {
  std::vector<std::unique_ptr<CarelessPlayer>> players;
  for (const Direction direction : {Direction::Right, Direction::Left}) {
    const std::string way = NameOf(direction);
    const HeldKeys toward = Toward(direction);
    players.push_back(std::make_unique<PatternPlayer>(way, [toward](int64_t) { return toward; }));
    for (const int period : kJumpPeriods) {
      players.push_back(std::make_unique<PatternPlayer>(way + "+jump/" + std::to_string(period),
                                                        [toward, period](int64_t frame) {
                                                          HeldKeys keys = toward;
                                                          keys.jump = JumpsOn(frame, period);
                                                          return keys;
                                                        }));
    }
    players.push_back(std::make_unique<PatternPlayer>(way + "+mash-jump", [toward](int64_t frame) {
      HeldKeys keys = toward;
      keys.jump = JumpsOn(frame, kMashPeriod);
      return keys;
    }));
    players.push_back(std::make_unique<PatternPlayer>(way + "+hold-jump", [toward](int64_t) {
      HeldKeys keys = toward;
      keys.jump = true;
      return keys;
    }));
    const HeldKeys back = Toward(direction == Direction::Right ? Direction::Left : Direction::Right);
    players.push_back(std::make_unique<PatternPlayer>(way + "-and-back", [toward, back](int64_t frame) {
      const int64_t phase = (frame - 1) % (kForthFrames + kBackFrames);
      HeldKeys keys = phase < kForthFrames ? toward : back;
      keys.jump = phase == 0 || phase == kForthFrames;
      return keys;
    }));
  }
  for (const uint32_t seed : kRandomSeeds) {
    players.push_back(std::make_unique<RandomPlayer>("random-right/" + std::to_string(seed), seed, RandomPlayer::Lean::Right));
    players.push_back(std::make_unique<RandomPlayer>("random-left/" + std::to_string(seed), seed + 100, RandomPlayer::Lean::Left));
  }
  return players;
}

}  // namespace grindleby::tools
