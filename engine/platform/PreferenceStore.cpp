/*
 * Keeps the preferences in a map and tracks whether it differs from the file. The constructor
 * loads the main file or its backup through DurableFile, setters and deletions mark the map dirty
 * when they really change it, and Save writes the whole map at once. CheckValue lets a caller
 * reject a value by meaning, moving it aside and drawing on the backup loaded at the start. Save
 * depends on two more pieces of state: the file stamp last seen and whether the main file holds a
 * rejected value.
 */
#include "engine/platform/PreferenceStore.h"

#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "[PreferenceStore]";

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  PreferenceDocument::Values parsed;
  DurableFile::ReadResult read = DurableFile::Read(
      file_, [&parsed](const std::string& content) { return PreferenceDocument::Parse(content, parsed); }, kTag);
  loadedFrom_ = read.source;
  seen_ = DurableFile::StampOf(file_);
  // A failed Parse may leave some entries in the map, so it is taken over only when a source was
  // accepted. Parse clears the map before filling it, so leftovers of a refused main file do not
  // mix with the backup.
  if (read.source != DurableSource::None) values_ = std::move(parsed);
  if (read.source == DurableSource::Main) {
    // Parsed into a local map so that an unreadable backup leaves previous_ empty. It also stays
    // empty when the store itself came from the backup.
    PreferenceDocument::Values backup;
    if (DurableFile::ReadBackup(file_, [&backup](const std::string& content) {
          return PreferenceDocument::Parse(content, backup);
        })) {
      previous_ = std::move(backup);
    }
  }
  // Content recovered from the backup is written back to the main file on the next Save.
  dirty_ = read.source == DurableSource::Backup;
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    // Lookup works on the view; a string is built only here, where the map needs a key of its own.
    values_.emplace(std::string(key), std::move(value));
  } else if (found->second != value) {
    // Variants of different types compare unequal, so replacing int 1 with float 1.0 counts as a
    // change. Storing an equal value leaves dirty_ alone and causes no write.
    found->second = std::move(value);
  } else {
    return;
  }
  dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning(std::string(kTag) + " Refused a non-finite float for \"" + std::string(key) + "\"");
    return;
  }
  Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  // Null when the key holds another type; nothing is converted. HasKey still answers true for such
  // a key.
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::string PreferenceStore::FreeAsideKey(std::string_view key) const {
  for (int n = 1;; ++n) {
    // With "volume.unreadable-1" already taken, "volume" gets "volume.unreadable-2", so earlier
    // rejected values are not overwritten.
    std::string candidate = std::string(key) + ".unreadable-" + std::to_string(n);
    if (!HasKey(candidate)) return candidate;
  }
}

PreferenceStore::ValueRepair PreferenceStore::CheckValue(std::string_view key, const ValueCheck& check) {
  ValueRepair repair;
  auto found = values_.find(key);
  if (found == values_.end()) return repair;
  std::optional<std::string> problem = check(found->second);
  if (!problem) {
    repair.outcome = ValueRepair::Outcome::Sound;
    return repair;
  }
  repair.reason = std::move(*problem);
  repair.keptAs = FreeAsideKey(key);
  Value refused = std::move(found->second);
  // The key has to be free before the backup value goes in below, since emplace does not replace
  // an existing entry.
  values_.erase(found);
  values_.emplace(repair.keptAs, std::move(refused));
  dirty_ = true;
  mainRefused_ = true;

  repair.outcome = ValueRepair::Outcome::Lost;
  auto older = previous_.find(key);
  // An empty result from check means the value passes. The older value is judged by the same rule
  // and copied, so previous_ stays complete.
  if (older != previous_.end() && !check(older->second)) {
    values_.emplace(std::string(key), older->second);
    repair.outcome = ValueRepair::Outcome::FromBackup;
  }
  return repair;
}

bool PreferenceStore::Save() {
  if (!dirty_) return true;
  if (DurableFile::StampOf(file_) != seen_) {
    Log::Error(std::string(kTag) + " Save refused: " + file_.string() +
               " was written by another process since this one read it; the newer file is kept");
    return false;
  }
  const std::string text = PreferenceDocument::Serialise(values_);
  const bool written = DurableFile::Write(file_, text, !mainRefused_, kTag);
  // Refreshed before the result is tested, so a retry after a failed write is compared with the
  // file as that write left it. On failure dirty_ and mainRefused_ keep their values, and the
  // retry still writes and still spares the backup.
  seen_ = DurableFile::StampOf(file_);
  if (!written) return false;
  dirty_ = false;
  mainRefused_ = false;
  return true;
}

}  // namespace engine
