/*
 * Forwards the preference calls to one process-wide PreferenceStore. A call takes the lock in
 * WithStore, fetches the store through Store, which creates it if there is none, and runs a small
 * lambda on it, so lookup and action form one locked step. Open and Close swap the store under the
 * same lock. Setters change memory alone; the file is written by Save, or by Close before it drops
 * the store.
 */
#include "engine/platform/PlayerPrefs.h"

#include <memory>
#include <mutex>

#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

// The game calls these from its main thread; the lock only keeps a stray thread safe.
struct PlayerPrefsState {
  // Recursive because calls nest: WithStore holds it while Store locks it again, and Open holds it
  // while Close does. A plain mutex would deadlock there.
  std::recursive_mutex mutex;
  std::unique_ptr<PreferenceStore> store;
};

PlayerPrefsState& State() {
  static PlayerPrefsState state;
  return state;
}

// Plain auto returns the action's result by value, so no reference into the store leaves the lock
// this way.
template <typename Action>
auto WithStore(Action action) {
  PlayerPrefsState& state = State();
  std::lock_guard lock(state.mutex);
  return action(PlayerPrefs::Store());
}

}  // namespace

PreferenceStore& PlayerPrefs::Store() {
  PlayerPrefsState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.store) state.store = std::make_unique<PreferenceStore>(DataFolder::Path() / PreferenceStore::kFileName);
  return *state.store;
}

void PlayerPrefs::Open(const std::filesystem::path& folder) {
  PlayerPrefsState& state = State();
  std::lock_guard lock(state.mutex);
  // Must come before the new store is built: reopening the same folder then reads a file that
  // Close has already saved.
  Close();
  state.store = std::make_unique<PreferenceStore>(folder / PreferenceStore::kFileName);
}

void PlayerPrefs::Close() {
  PlayerPrefsState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.store) return;
  state.store->Save();
  // Destroys the store, so a reference obtained from Store() must not be kept across Close or
  // Open.
  state.store.reset();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  WithStore([&](PreferenceStore& store) { store.SetInt(key, value); });
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return WithStore([&](PreferenceStore& store) { return store.GetInt(key, defaultValue); });
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  WithStore([&](PreferenceStore& store) { store.SetFloat(key, value); });
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return WithStore([&](PreferenceStore& store) { return store.GetFloat(key, defaultValue); });
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  WithStore([&](PreferenceStore& store) { store.SetString(key, value); });
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return WithStore([&](PreferenceStore& store) { return store.GetString(key, defaultValue); });
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return WithStore([&](PreferenceStore& store) { return store.HasKey(key); });
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  WithStore([&](PreferenceStore& store) { store.DeleteKey(key); });
}
void PlayerPrefs::DeleteAll() {
  WithStore([](PreferenceStore& store) { store.DeleteAll(); });
}
PreferenceStore::ValueRepair PlayerPrefs::CheckValue(std::string_view key, const PreferenceStore::ValueCheck& check) {
  return WithStore([&](PreferenceStore& store) { return store.CheckValue(key, check); });
}
bool PlayerPrefs::Save() {
  return WithStore([](PreferenceStore& store) { return store.Save(); });
}

}  // namespace engine
