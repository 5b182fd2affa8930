/*
 * Serves text files from the shared cache, reading a file only on a miss; a failed read returns
 * before anything is cached, so a later call tries again.
 */
#include "engine/resources/TextAsset.h"

#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<TextAsset> TextAsset::LoadResource(std::string_view path) {
  if (auto cached = Resources::FindCached<TextAsset>(path)) return cached;
  std::string text;
  if (!Resources::ReadText(path, {".txt", ".json"}, text)) return nullptr;
  auto asset = FromText(std::move(text), std::string(path));
  Resources::Cache(path, asset);
  return asset;
}

std::shared_ptr<TextAsset> TextAsset::FromText(std::string text, std::string path) {
  auto asset = std::make_shared<TextAsset>();
  asset->text_ = std::move(text);
  asset->path_ = std::move(path);
  return asset;
}

std::vector<std::string> TextAsset::Lines() const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text_.size()) {
    size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    std::string line = text_.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // Steps over the newline, so "a\n" (size 2) ends the loop at start 2 with one line, while an
    // empty line in the middle is kept: "a\n\nb" gives "a", "" and "b".
    start = end + 1;
  }
  return lines;
}

}  // namespace engine
