#pragma once

namespace Ossel {

// The back key on the main menu: the two-option notice asks whether to quit; yes quits the
// app, no closes the question.
class QuitGamePrompt {
 public:
  static void Ask();
};

}  // namespace Ossel
