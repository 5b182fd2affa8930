/*
 * Boots the game's scenes for one test and drives them frame by frame. The constructor points the
 * global stores at a folder of the test's own, the boot methods instantiate a scene template, and
 * each step starts the input frame, injects the waiting key changes and then runs the scene.
 * Replays pass through the same frame start, so keys pressed by hand and replayed ones can be
 * mixed. Boot and replay failures are reported to the test as well as returned. The destructor
 * undoes the setup in an order that lets objects still reach their stores.
 */
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/diagnostics/EventStream.h"
#include "engine/input/InputReplay.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/Character/CharacterGodMode.h"
#include "game/Common/CheatSwitches.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Level/Bootstrap.h"
#include "game/Level/LevelManager.h"
#include "game/Managers/CharacterManager.h"
#include "game/Managers/DeathCounterManager.h"
#include "game/SaveData/SaveDataManager.h"

namespace grindleby::testing {
namespace {

constexpr const char* kMainScene = "Scenes/Main";
constexpr const char* kTestLevelScene = "Scenes/TestLevel";
// Differs from the -1 that PlayUntil gives at its limit, so Play can tell a bad replay from one
// that ran its full length.
constexpr int kMalformedReplay = -2;

// The process id keeps test processes that run side by side apart, and the suite and test names
// separate the tests of one process.
std::filesystem::path FolderForThisTest() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "grindleby-" + std::to_string(::getpid());
  if (test != nullptr) name += std::string("-") + test->test_suite_name() + "-" + test->name();
  // Parameterised names carry '/'.
  for (char& c : name) {
    // Left in, a slash would split the name into nested folders; Boots/0 becomes Boots_0.
    if (c == '/') c = '_';
  }
  return std::filesystem::temp_directory_path() / name;
}

// Puts back what the game keeps in statics between scenes.
void ForgetGameplayStatics() {
  // Run at both ends of a harness, so a level request or cheat left over from elsewhere does not
  // reach this test, nor one of its own the next.
  Scarrow::Bootstrap::RequestLevel(0);
  Scarrow::Bootstrap::RequestLevelTemplate(nullptr);
  Scarrow::CharacterGodMode::Set(false);
  Scarrow::CheatSwitches::IsShowTraps = false;
  engine::Application::ClearQuitRequest();
}

}  // namespace

GameHarness::GameHarness() : folder_(FolderForThisTest()) {
  // The fatal ASSERT macros cannot be used in a constructor, so a second harness is reported as a
  // failure and construction carries on.
  EXPECT_FALSE(alive_) << "one game harness at a time";
  alive_ = true;
  // A run that ended without its destructor may have left a folder of the same name, and the
  // stores opened below would read its data.
  std::filesystem::remove_all(folder_);
  dataFolder_ = folder_ / "data";
  eventsFile_ = folder_ / "events.jsonl";
  std::filesystem::create_directories(dataFolder_);
  ForgetGameplayStatics();
  engine::DataFolder::SetOverride(dataFolder_);
  engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  engine::PlayerPrefs::Open(dataFolder_);
  engine::Time::Reset();
  engine::Time::SetTimeScale(1.0f);
  engine::Input::Reset();
  EXPECT_TRUE(engine::EventStream::Open(eventsFile_));
  scene_ = std::make_unique<engine::Scene>();
  scene_->MakeCurrent();
}

GameHarness::~GameHarness() {
  // Reset by hand because members are destroyed only after this body, when the stores would
  // already be closed.
  scene_.reset();
  ForgetGameplayStatics();
  engine::EventStream::Close();
  engine::PlayerPrefs::Close();
  // WriteAsset may have moved the root into the folder removed below; clearing the cache as well
  // keeps its edited assets from the next test.
  engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  engine::Resources::ClearCache();
  engine::DataFolder::Reset();
  engine::Input::Reset();
  engine::Time::Reset();
  engine::Time::SetTimeScale(1.0f);
  // With an error code the removal cannot throw on a filesystem error, which in a destructor would
  // end the process.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
  alive_ = false;
}

void GameHarness::ReplaceScene() {
  // Destroyed before the new scene is built; assigning directly would construct the second while
  // the first still lived.
  scene_.reset();
  scene_ = std::make_unique<engine::Scene>();
  scene_->MakeCurrent();
}

bool GameHarness::Load(std::string_view scenePath) {
  std::shared_ptr<engine::Template> scene = engine::Template::LoadResource(scenePath);
  if (!scene || engine::Instantiate(*scene) == nullptr) {
    ADD_FAILURE() << "the scene " << scenePath << " did not load";
    return false;
  }
  // Written only once the template is instantiated, so a failed load leaves no such event, and it
  // precedes the first frame that BootScene steps.
  engine::EventStream::Emit("scene_loaded", {{"scene", std::string(scenePath)}});
  return true;
}

bool GameHarness::BootScene(std::string_view scenePath) {
  if (!Load(scenePath)) return false;
  Step();
  return true;
}

bool GameHarness::BootMain() { return BootScene(kMainScene); }

bool GameHarness::BootMainWithoutMenus() {
  // The loading module as an empty object: the start finds no loading screen to show.
  WriteAsset("Ossel/LoadingUIManager.json", R"({"name": "LoadingUIManager"})");
  // Comes after the write, so the main scene is built from the replaced module and not from a
  // cached one.
  return BootMain();
}

bool GameHarness::PlayLevel(int level) {
  Scarrow::LevelManager* levels = Scarrow::LevelManager::Instance();
  if (levels == nullptr) {
    ADD_FAILURE() << "there is no level manager; boot the main scene first";
    return false;
  }
  levels->CreateLevel(level);
  // Looked up after CreateLevel, because before it there may be no character yet.
  Scarrow::Character* character = Character();
  if (levels->CurrentLevelInstance() == nullptr || character == nullptr) {
    ADD_FAILURE() << "level " << level << " was not built with its character";
    return false;
  }
  character->ChangeState(Scarrow::Character::State::CanControl);
  character->Show();
  return true;
}

bool GameHarness::LoadTestLevel(int level) {
  // The level number reaches the scene through a static, so it has to be set before the scene is
  // instantiated.
  Scarrow::Bootstrap::RequestLevel(level);
  return Load(kTestLevelScene);
}

bool GameHarness::BootTestLevel(int level) {
  if (!LoadTestLevel(level)) return false;
  Step();
  return true;
}

bool GameHarness::BootLevelDocument(nlohmann::json document, std::string_view name) {
  std::shared_ptr<engine::Template> level = engine::Template::FromJson(std::move(document), std::string(name));
  if (!level) {
    ADD_FAILURE() << "the level document " << name << " did not load";
    return false;
  }
  Scarrow::Bootstrap::RequestLevelTemplate(std::move(level));
  return BootScene(kTestLevelScene);
}

bool GameHarness::BootLevelFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  // With exceptions off, bad syntax gives a discarded value, and so does an empty or unopened
  // file; all of them end in the failure below.
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (!in || document.is_discarded()) {
    ADD_FAILURE() << "the level file " << file << " is not readable JSON";
    return false;
  }
  return BootLevelDocument(std::move(document), file.string());
}

void GameHarness::WriteAsset(std::string_view relative, std::string_view text) {
  // The first write copies the whole asset tree; later writes reuse that copy.
  if (!ownsAssetCopy_) {
    std::filesystem::copy(GRINDLEBY_TEST_ASSET_DIR, folder_ / "assets", std::filesystem::copy_options::recursive);
    engine::Resources::SetRoot(folder_ / "assets");
    ownsAssetCopy_ = true;
  }
  const std::filesystem::path file = folder_ / "assets" / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::trunc) << text;
  // Needed on each write, not just the first: a version loaded earlier would otherwise still be
  // served.
  engine::Resources::ClearCache();
}

void GameHarness::BeginFrame() {
  engine::Input::BeginFrame();
  // Injected after the frame's start, which would otherwise turn a press into a held key.
  for (const auto& [key, down] : pendingKeys_) engine::Input::InjectKey(key, down);
  // Emptied so that a change is injected once: after Press, Step(30) injects it in the first frame
  // and not in the other 29.
  pendingKeys_.clear();
}

void GameHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    BeginFrame();
    scene_->Step();
  }
}

int GameHarness::StepUntil(const std::function<bool()>& done, int limit) {
  for (int frames = 0; frames < limit; ++frames) {
    if (done()) return frames;
    Step();
  }
  // The loop checks before each step, so the last step needs this extra check. With a limit of 3,
  // `done` is asked up to four times and 3 means it held after the third step.
  return done() ? limit : -1;
}

bool GameHarness::Play(std::string_view replayText, int frames, const std::function<void()>& afterEachFrame) {
  // The predicate never holds, so every frame runs and the result is either -1 or the malformed
  // mark.
  const int reached = PlayUntil(replayText, frames, [&] {
    if (afterEachFrame) afterEachFrame();
    return false;
  });
  return reached != kMalformedReplay;
}

int GameHarness::PlayUntil(std::string_view replayText, int limit, const std::function<bool()>& done) {
  std::optional<engine::InputReplay> replay = engine::InputReplay::Parse(replayText, "test replay");
  if (!replay) {
    ADD_FAILURE() << "the replay does not parse";
    return kMalformedReplay;
  }
  for (int frame = 1; frame <= limit; ++frame) {
    BeginFrame();
    // Applied after BeginFrame for the same reason as the waiting keys, and after them, so the
    // replay has the last word on a key both change.
    replay->Apply(frame);
    scene_->Step();
    if (done()) return frame;
  }
  return -1;
}

int64_t GameHarness::Frame() const { return engine::Time::frameCount(); }

void GameHarness::Press(engine::Key key) { pendingKeys_.emplace_back(key, true); }

void GameHarness::Release(engine::Key key) { pendingKeys_.emplace_back(key, false); }

void GameHarness::Hold(engine::Key key, int frames) {
  // Without this, the press and the release would both wait for the same next frame.
  if (frames <= 0) return;
  Press(key);
  Step(frames);
  // Only queued: the key stays down until another frame is stepped.
  Release(key);
}

void GameHarness::Tap(engine::Key key) { Hold(key, 1); }

bool GameHarness::TapUi(std::string_view nameOrPath) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (events == nullptr || !events->QueueTapOnObject(nameOrPath)) return false;
  Step(2);
  return true;
}

void GameHarness::AdvanceClock(std::chrono::system_clock::duration by) { clock_.Advance(by); }

std::vector<nlohmann::json> GameHarness::Events() const {
  std::vector<nlohmann::json> events;
  std::ifstream in(eventsFile_);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    // A line that is not complete JSON is skipped instead of failing the whole read.
    if (!event.is_discarded()) events.push_back(std::move(event));
  }
  return events;
}

std::vector<nlohmann::json> GameHarness::Events(std::string_view name) const {
  std::vector<nlohmann::json> found;
  // Events() returns a fresh vector that lives through the loop, so its elements can be edited and
  // moved out.
  for (nlohmann::json& event : Events()) {
    if (event.value("event", "") != name) continue;
    event.erase("event");
    event.erase("frame");
    found.push_back(std::move(event));
  }
  return found;
}

engine::GameObject* GameHarness::Find(std::string_view nameOrPath) const { return scene_->Find(nameOrPath); }

Scarrow::Character* GameHarness::Character() {
  Scarrow::CharacterManager* characters = Scarrow::CharacterManager::Instance();
  return characters ? characters->GetCharacter() : nullptr;
}

std::optional<engine::Vector3> GameHarness::CharacterPosition() const {
  Scarrow::Character* character = Character();
  if (character == nullptr) return std::nullopt;
  return character->transform()->position();
}

std::optional<Scarrow::Character::State> GameHarness::CharacterState() const {
  Scarrow::Character* character = Character();
  if (character == nullptr) return std::nullopt;
  return character->CurState();
}

int GameHarness::DeathCounter() {
  // Tried in order: the live counter, the loaded save, then the defaults of a first run, so a
  // number comes back even before a scene is booted.
  if (Scarrow::DeathCounterManager* counter = Scarrow::DeathCounterManager::Instance()) return counter->NumberOfDeath();
  Scarrow::SaveDataManager* save = Scarrow::SaveDataManager::Instance();
  return save ? save->GetUserData().NumberOfDeaths : Scarrow::SaveDataManager::FirstRunUserData().NumberOfDeaths;
}

nlohmann::json GameHarness::SavedRecord() {
  // A stored value that is not an object also comes back as null, so callers need to check for
  // null before reading fields.
  auto stored = Plenth::Common::SaveDataHelper::GetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, nullptr);
  return stored && stored->is_object() ? *stored : nlohmann::json();
}

}  // namespace grindleby::testing
