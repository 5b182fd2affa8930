/*
 * Holds two lists shared by the whole program: clicks asked for and clicks performed. In a frame,
 * BeginFrame empties both, then requests are queued and taken, and performed clicks are noted for
 * the recorder to read. Nothing is locked, so the calls belong on one thread.
 */
#include "engine/input/UiClicks.h"

#include <utility>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct ClickState {
  std::vector<UiClicks::Request> queued;
  std::vector<UiClicks::Done> done;
};

ClickState& State() {
  static ClickState state;
  return state;
}

}  // namespace

void UiClicks::Queue(Request request) { State().queued.push_back(std::move(request)); }

// Empties the queue as it returns it, so no request is handed out twice.
std::vector<UiClicks::Request> UiClicks::TakeQueued() { return std::exchange(State().queued, {}); }

void UiClicks::NoteDone(Done click) { State().done.push_back(std::move(click)); }

const std::vector<UiClicks::Done>& UiClicks::DoneThisFrame() { return State().done; }

void UiClicks::BeginFrame() {
  ClickState& s = State();
  s.done.clear();
  for (const Request& request : std::exchange(s.queued, {})) LogSkipped(request, "no event system is running");
}

void UiClicks::Reset() { State() = ClickState{}; }

void UiClicks::LogSkipped(const Request& request, const std::string& reason) {
  Log::Warning("[Replay] Line " + std::to_string(request.replayLine) + ", frame " +
               std::to_string(request.replayFrame) + ": click " + Excerpt(request.nameOrPath) + " skipped: " + reason);
}

}  // namespace engine
