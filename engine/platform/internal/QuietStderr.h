#pragma once

namespace engine {

// Sends the process's standard error to /dev/null for its lifetime. Sound libraries print many
// lines of their own there when there is no sound card; we log one line of ours instead.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace engine
