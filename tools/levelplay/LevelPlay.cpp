/*
 * Finds a level to play, then runs it one frame at a time and records what happens. A LevelSource
 * carries either a number or a loaded document, and the LevelPlay constructor hands whichever it
 * has to the bootstrap before building the scene. Each Step feeds input and advances the scene;
 * deaths and the goal come back through an event watcher that calls OnEvent. The clock, input and
 * bootstrap requests are static, so one LevelPlay should be alive at a time.
 */
#include "tools/levelplay/LevelPlay.h"

#include <fstream>
#include <regex>

#include "engine/diagnostics/EventStream.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/Character/CharacterGodMode.h"
#include "game/Common/CheatSwitches.h"
#include "game/Common/RandomExtension.h"
#include "game/Level/Bootstrap.h"

namespace grindleby::tools {
namespace {

constexpr const char* kTestLevelScene = "Scenes/TestLevel";
// Gameplay draws no random numbers today; seeding them anyway keeps a run repeatable if it starts to.
constexpr uint32_t kRandomSeed = 1;

// Sets a key's state as a player's hand would: a change is a press or a release.
void SetKey(engine::Key key, bool& held, bool down) {
  // Only changes are injected, so holding Space for ten frames sends one press, and a release on
  // the eleventh.
  if (held == down) return;
  engine::Input::InjectKey(key, down);
  held = down;
}

}  // namespace

std::optional<LevelSource> LevelSource::Numbered(int number) {
  const std::string path = "Levels/Level_" + std::to_string(number);
  if (engine::Resources::ResolvePath(path, {".json"}).empty()) {
    engine::Log::Error("[LevelPlay] There is no level " + std::to_string(number) + " in " +
                       engine::Resources::Root().string());
    return std::nullopt;
  }
  // The template is loaded here only to prove that it loads; the returned source keeps the number
  // and a null document.
  if (!engine::Template::LoadResource(path)) return std::nullopt;
  return LevelSource{"Level_" + std::to_string(number), number, nullptr};
}

std::optional<LevelSource> LevelSource::FromFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    engine::Log::Error("[LevelPlay] Cannot read the level file " + file.string());
    return std::nullopt;
  }
  // The false turns parse exceptions off, so bad JSON gives a discarded value to test.
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded()) {
    engine::Log::Error("[LevelPlay] The level file " + file.string() + " is not JSON");
    return std::nullopt;
  }
  std::shared_ptr<engine::Template> level = engine::Template::FromJson(std::move(document), file.string());
  if (!level) return std::nullopt;
  std::smatch match;
  const std::string name = file.filename().string();
  // The whole name must match, and six digits at most keep stoi in range: Level_12.json gives 12,
  // Level_1234567.json gives 0.
  const int number = std::regex_match(name, match, std::regex(R"(Level_(\d{1,6})\.json)")) ? std::stoi(match[1]) : 0;
  return LevelSource{file.stem().string(), number, std::move(level)};
}

LevelPlay::LevelPlay(const LevelSource& level) {
  engine::Time::Reset();
  engine::Input::Reset();
  Scarrow::RandomExtension::SetSeed(kRandomSeed);
  Scarrow::CheatSwitches::IsShowTraps = false;
  Scarrow::CharacterGodMode::Set(false);
  // Added before the scene is built, so events raised during the build are recorded too. The
  // lambda holds this, which is why the object cannot be copied.
  watcher_ = engine::EventStream::AddWatcher([this](const nlohmann::json& event) { OnEvent(event); });

  scene_ = std::make_unique<engine::Scene>();
  scene_->MakeCurrent();
  if (level.document) {
    Scarrow::Bootstrap::RequestLevelTemplate(level.document);
  } else {
    Scarrow::Bootstrap::RequestLevel(level.number);
  }
  auto sceneTemplate = engine::Template::LoadResource(kTestLevelScene);
  started_ = sceneTemplate && engine::Instantiate(*sceneTemplate) != nullptr;
  if (!started_) engine::Log::Error("[LevelPlay] " + level.name + ": the level scene did not build");
  // The requests are read when the scene starts; later scenes make their own.
  Scarrow::Bootstrap::RequestLevel(0);
  Scarrow::Bootstrap::RequestLevelTemplate(nullptr);
}

LevelPlay::~LevelPlay() {
  // The scene goes while the watcher and the vectors it writes to still exist; the watcher must go
  // before this object does.
  scene_.reset();
  engine::EventStream::RemoveWatcher(watcher_);
  engine::Input::Reset();
}

int64_t LevelPlay::Frame() const { return engine::Time::frameCount(); }

void LevelPlay::Step(const HeldKeys& keys) {
  engine::Input::BeginFrame();
  Apply(keys);
  scene_->Step();
}

void LevelPlay::Step(engine::InputReplay& replay) {
  engine::Input::BeginFrame();
  // The frame about to run is one past the count: the first Step after a reset applies the
  // replay's input for frame 1.
  replay.Apply(engine::Time::frameCount() + 1);
  scene_->Step();
}

void LevelPlay::Apply(const HeldKeys& keys) {
  SetKey(engine::Key::A, held_.left, keys.left);
  SetKey(engine::Key::D, held_.right, keys.right);
  SetKey(engine::Key::Space, held_.jump, keys.jump);
}

void LevelPlay::OnEvent(const nlohmann::json& event) {
  const std::string name = event.value("event", "");
  const int64_t frame = event.value("frame", int64_t{0});
  if (name == "death") {
    // Life() is read before the record is added, so the first death is stored as life 1.
    deaths_.push_back({Life(), frame, event.value("x", 0.0), event.value("y", 0.0), event.value("trap", "")});
  } else if (name == "goal_reached" && !goalFrame_) {
    goalFrame_ = frame;
  }
}

}  // namespace grindleby::tools
