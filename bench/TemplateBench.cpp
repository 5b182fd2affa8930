/*
 * Times two costs of a 200-object level template: turning its JSON into a template, and building
 * then destroying a copy in a scene. Both benchmarks take their input from the same generated
 * document, made before the timed loop, whose leaves carry a number, an object reference and an
 * event binding. Neither one steps the scene, so no frame cost is included.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PersistentEvent.h"
#include "engine/resources/Template.h"

namespace {

// A small component with the kinds of fields levels use: numbers, an object reference, a binding.
class BenchSpinner : public engine::Component {
 public:
  // MakeLevelDocument writes these same strings into its JSON, so a rename has to be made in both
  // places.
  static void DescribeFields(engine::FieldList<BenchSpinner>& f) {
    f.Field("_speed", &BenchSpinner::_speed)
        .Field("_pivot", &BenchSpinner::_pivot)
        .Field("_onHit", &BenchSpinner::_onHit)
        .Method("Spin", &BenchSpinner::Spin);
  }
  void Awake() override { angle_ = 0; }
  void Spin() { angle_ += _speed; }

  float _speed = 1;
  engine::Ref<engine::GameObject> _pivot;
  engine::PersistentEvent _onHit;

 private:
  float angle_ = 0;
};

constexpr int kObjects = 200;

// "Group7"; appending avoids a false -Wrestrict of g++ 12 on literal + string.
std::string Numbered(const char* prefix, int n) {
  std::string name = prefix;
  name += std::to_string(n);
  return name;
}
constexpr int kGroups = 19;

// A root, kGroups groups and leaves spread over them: kObjects objects in all.
nlohmann::json MakeLevelDocument() {
  nlohmann::json root = {{"name", "Level"}, {"id", "root"}, {"components", {{{"type", "BenchSpinner"}}}}};
  std::vector<nlohmann::json> groups;
  for (int g = 0; g < kGroups; ++g) {
    groups.push_back({{"name", Numbered("Group", g)},
                      {"id", Numbered("g", g)},
                      {"position", {g * 4, 0}},
                      {"children", nlohmann::json::array()}});
  }
  // The root and the 19 groups count towards the total, which leaves 200 - 1 - 19 = 180 leaves,
  // nine or ten to a group.
  for (int leaf = 0; leaf < kObjects - 1 - kGroups; ++leaf) {
    const int g = leaf % kGroups;
    // Leaf 20 goes to group 20 % 19 = 1, with _speed 21.5, _pivot "g1" and position (6, 2); its
    // _onHit targets the root's id.
    nlohmann::json fields = {{"_speed", 1.5 + leaf},
                             {"_pivot", {{"ref", Numbered("g", g)}}},
                             {"_onHit", {{{"target", "root"}, {"component", "BenchSpinner"}, {"method", "Spin"}}}}};
    groups[g]["children"].push_back({{"name", Numbered("Spike", leaf)},
                                     {"position", {leaf % 7, leaf / 7}},
                                     {"rotation", 90},
                                     {"components", {{{"type", "BenchSpinner"}, {"fields", fields}}}}});
  }
  // Attached last because the assignment copies the groups; leaves added to the vector afterwards
  // would not reach the root.
  root["children"] = groups;
  return root;
}

void BM_InstantiateAndDestroy200ObjectTemplate(benchmark::State& state) {
  engine::Scene scene;
  scene.MakeCurrent();
  std::shared_ptr<engine::Template> level = engine::Template::FromJson(MakeLevelDocument(), "Bench/Level");
  if (level == nullptr) {
    state.SkipWithError("the generated template did not load");
    return;
  }
  for (auto _ : state) {
    engine::GameObject* root = engine::Instantiate(*level);
    benchmark::DoNotOptimize(root);
    // Destroyed inside the timed loop, so copies do not pile up in the scene from one pass to the
    // next.
    scene.DestroyImmediate(root);
  }
  // Counting objects as items makes the reported rate objects per second, not templates per
  // second.
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_InstantiateAndDestroy200ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_Load200ObjectTemplate(benchmark::State& state) {
  const nlohmann::json document = MakeLevelDocument();
  for (auto _ : state) {
    auto level = engine::Template::FromJson(document, "Bench/Level");
    benchmark::DoNotOptimize(level);
  }
}
BENCHMARK(BM_Load200ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

GRINDLEBY_COMPONENT(BenchSpinner)
