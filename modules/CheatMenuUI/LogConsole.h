#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/resources/FieldList.h"
#include "engine/ui/Text.h"

namespace Scarrow {

// The in-game log console: the last log lines in a text label, kept while hidden too, so
// opening it shows what just happened.
class LogConsole : public engine::Component {
 public:
  static constexpr int DEFAULT_LINES = 10;
  // Longer lines are cut: the console is one screen wide.
  static constexpr size_t MAX_LINE_LENGTH = 60;

  const std::deque<std::string>& Lines() const { return lines_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  static void DescribeFields(engine::FieldList<LogConsole>& fields);

 private:
  void Add(engine::LogLevel level, std::string_view message);
  void Refresh();

  engine::Ref<engine::Text> _text;
  int _lines = DEFAULT_LINES;
  std::deque<std::string> lines_;
  int sink_ = -1;
  bool dirty_ = false;
};

}  // namespace Scarrow
