#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/diagnostics/EventStream.h"

namespace grindleby::testing {

// Opens the event stream on a file of its own for one test and reads back what was written;
// the stream is closed again when it ends.
class EventCapture {
 public:
  EventCapture() {
    file_ = std::filesystem::temp_directory_path() /
            ("grindleby-events-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
    EXPECT_TRUE(engine::EventStream::Open(file_));
  }
  ~EventCapture() {
    engine::EventStream::Close();
    std::filesystem::remove(file_);
  }
  EventCapture(const EventCapture&) = delete;
  EventCapture& operator=(const EventCapture&) = delete;

  // Every event named `name` written so far, in order, without its frame and name.
  std::vector<nlohmann::json> Named(std::string_view name) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_discarded() || event.value("event", "") != name) continue;
      event.erase("event");
      event.erase("frame");
      found.push_back(std::move(event));
    }
    return found;
  }

 private:
  std::filesystem::path file_;
};

}  // namespace grindleby::testing
