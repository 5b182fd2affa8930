#pragma once

#include <string>
#include <vector>

#include "framework/Common/UI/UIController.h"
#include "framework/Common/UI/UIManager.h"

namespace grindleby::testing {

// A screen that writes each hook it gets into one journal, as "<path> <hook>".
class RecordingScreen : public Plenth::Common::UI::UIController {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  // Bound to the template's Close button.
  void Close() { Plenth::Common::UI::UIManager::Instance()->ReleaseUI(this, false); }

  static void DescribeFields(engine::FieldList<RecordingScreen>& fields) {
    fields.Inherit<Plenth::Common::UI::UIController>().Method("Close", &RecordingScreen::Close);
  }

 protected:
  void OnUIStart() override { Note("Start"); }
  void OnUIActive() override { Note("Active"); }
  void OnUIDeactive() override { Note("Deactive"); }
  void OnBack() override { Note("Back"); }
  void OnUIRemoved() override { Note("Removed"); }

 private:
  void Note(const char* hook) { Journal().push_back(UIPath() + " " + hook); }
};

}  // namespace grindleby::testing
