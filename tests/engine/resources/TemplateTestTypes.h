/*
 * Supplies small component and data asset types for tests to author documents with. Their
 * DescribeFields functions tie the names used in a document to members, covering plain values,
 * enums, lists, nested structs, references, assets and an event. Recorders write their lifecycle
 * hooks to one shared log, while doors keep their own list of calls. The skin and the mover also
 * store a result taken during loading or Awake, which lets a test check what was ready by then.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/PersistentEvent.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"

// Component and data asset types the resource tests author documents with. Their names
// start with "Tpl" so they cannot clash with other suites' types in the shared registry.
namespace engine::resources_test {
enum class TplRarity { Common, Rare, Epic };
enum class TplMode { Once, Ping };
}  // namespace engine::resources_test

template <>
struct engine::EnumNames<engine::resources_test::TplRarity> {
  // The count is written out by hand, so a new enumerator needs both a row here and a larger
  // count.
  static constexpr std::array<std::pair<engine::resources_test::TplRarity, std::string_view>, 3> values{{
      {engine::resources_test::TplRarity::Common, "Common"},
      {engine::resources_test::TplRarity::Rare, "Rare"},
      {engine::resources_test::TplRarity::Epic, "Epic"},
  }};
};

template <>
struct engine::EnumNames<engine::resources_test::TplMode> {
  static constexpr std::array<std::pair<engine::resources_test::TplMode, std::string_view>, 2> values{{
      {engine::resources_test::TplMode::Once, "Once"},
      {engine::resources_test::TplMode::Ping, "Ping"},
  }};
};

namespace engine::resources_test {

// Every hook of every recorder, in order: "Awake Level/front".
std::vector<std::string>& HookLog();

// The log outlives any one recorder, so entries from an earlier test stay in it until a caller
// clears them.
class TplRecorder : public Component {
 public:
  static void DescribeFields(FieldList<TplRecorder>& f) { f.Field("_label", &TplRecorder::_label); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  std::string _label;

 private:
  // The text is built when the hook runs, so it shows the object name and label of that moment. An
  // empty label leaves the slash in place, as in "Start Level/".
  void Note(const char* hook) { HookLog().push_back(std::string(hook) + " " + name() + "/" + _label); }
};

// A transform of its own kind, as UI objects have.
class TplPanelTransform : public Transform {
 public:
  static void DescribeFields(FieldList<TplPanelTransform>& f) { f.Field("_width", &TplPanelTransform::_width); }
  float _width = 0;
};

class TplDoor : public Component {
 public:
  static void DescribeFields(FieldList<TplDoor>& f) {
    // The three methods differ in what they take: nothing, an int and a string.
    f.Field("_label", &TplDoor::_label)
        .Method("Open", &TplDoor::Open)
        .Method("OpenBy", &TplDoor::OpenBy)
        .Method("Rename", &TplDoor::Rename);
  }
  void Open() { calls.push_back("Open"); }
  // The argument goes into the entry, so OpenBy(3) leaves "OpenBy 3".
  void OpenBy(int steps) { calls.push_back("OpenBy " + std::to_string(steps)); }
  // Leaves no entry in calls; its effect shows in _label alone.
  void Rename(std::string label) { _label = std::move(label); }

  std::string _label;
  std::vector<std::string> calls;
};

// Has no engine base class; its own DescribeFields is what describes it as an element of a skin's
// _frames.
struct TplFrame {
  static void DescribeFields(FieldList<TplFrame>& f) {
    f.Field("_name", &TplFrame::_name).Field("_duration", &TplFrame::_duration);
  }
  std::string _name;
  float _duration = 0;
};

class TplSkin : public DataAsset {
 public:
  static void DescribeFields(FieldList<TplSkin>& f) {
    f.Field("_title", &TplSkin::_title)
        .Field("_price", &TplSkin::_price)
        .Field("_rarity", &TplSkin::_rarity)
        .Field("_tint", &TplSkin::_tint)
        .Field("_frames", &TplSkin::_frames)
        .Field("_names", &TplSkin::_names);
  }

  std::string _title;
  int _price = 0;
  TplRarity _rarity = TplRarity::Common;
  Color _tint;
  std::vector<TplFrame> _frames;
  std::shared_ptr<TextAsset> _names;
  // Worked out once the fields are read.
  float totalDuration = 0;

 protected:
  // Adds onto the initial 0 and needs _frames filled first: frames of 0.25 and 0.5 give 0.75, and
  // an empty list leaves 0.
  void OnLoaded() override {
    for (const auto& frame : _frames) totalDuration += frame._duration;
  }
};

class TplTuning : public DataAsset {
 public:
  static void DescribeFields(FieldList<TplTuning>& f) { f.Field("_gravity", &TplTuning::_gravity); }
  // A default other than 0 lets a test tell an untouched field from one set to 0.
  float _gravity = 1;
};

class TplMover : public Component {
 public:
  static void DescribeFields(FieldList<TplMover>& f) {
    f.Field("_speed", &TplMover::_speed)
        .Field("_mode", &TplMover::_mode)
        .Field("_waypoints", &TplMover::_waypoints)
        .Field("_target", &TplMover::_target)
        .Field("_door", &TplMover::_door)
        .Field("_prefab", &TplMover::_prefab)
        .Field("_names", &TplMover::_names)
        .Field("_skin", &TplMover::_skin)
        .Field("_onArrive", &TplMover::_onArrive);
  }
  // References are resolved before any Awake.
  void Awake() override { targetSetAtAwake = static_cast<bool>(_target); }

  float _speed = 1;
  TplMode _mode = TplMode::Once;
  std::vector<Vector2> _waypoints;
  Ref<GameObject> _target;
  Ref<TplDoor> _door;
  // Assets are held by shared ownership, so they live at least as long as this mover holds them,
  // unlike the scene objects it points to through Ref.
  std::shared_ptr<Template> _prefab;
  std::shared_ptr<TextAsset> _names;
  std::shared_ptr<TplSkin> _skin;
  PersistentEvent _onArrive;
  // A snapshot from Awake; setting or losing _target later does not change it.
  bool targetSetAtAwake = false;
};

}  // namespace engine::resources_test
