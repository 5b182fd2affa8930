#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The text of a file below the asset folder ("RandomBotNames", "app_configs"), loaded by path.
class TextAsset {
 public:
  // Tries the path as given, then ".txt" and ".json"; cached; nullptr and one log line when missing.
  static std::shared_ptr<TextAsset> LoadResource(std::string_view path);
  // A text asset made in code, for tests and tools.
  static std::shared_ptr<TextAsset> FromText(std::string text, std::string path = {});

  const std::string& ResourcePath() const { return path_; }
  const std::string& text() const { return text_; }
  // The lines without their line ends ("\n" or "\r\n"), dropping a final empty line.
  std::vector<std::string> Lines() const;

 private:
  std::string path_;
  std::string text_;
};

}  // namespace engine
