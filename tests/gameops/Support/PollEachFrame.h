#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace gameops_test {

// Runs `poll` in every frame's Update, as the service hub polls its services.
class PollEachFrame : public engine::Component {
 public:
  explicit PollEachFrame(std::function<void()> poll) : poll_(std::move(poll)) {}
  void Update() override {
    if (poll_) poll_();
  }

 private:
  std::function<void()> poll_;
};

}  // namespace gameops_test
