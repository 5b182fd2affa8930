#pragma once

namespace engine {

// The app's own requests to its runner.
class Application {
 public:
  // Asks the runner to stop after the current frame, as closing the window does.
  static void Quit();
  static bool IsQuitRequested() { return quitRequested_; }
  // A new run (or a test's new game) starts without a pending request.
  static void ClearQuitRequest() { quitRequested_ = false; }

 private:
  static inline bool quitRequested_ = false;
};

}  // namespace engine
