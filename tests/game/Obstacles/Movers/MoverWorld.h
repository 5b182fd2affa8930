#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/Managers/EventManager.h"

namespace MoverTesting {

// A scene with the event hub; level pieces are built from JSON objects as a level file
// would author them, so their serialised fields are read the real way.
class MoverWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    engine::Time::Reset();
    hub_ = engine::GameObject::Create("EventManager")->AddComponent<Scarrow::EventManager>();
  }

  // Builds one object tree (a template document) at the root.
  static engine::GameObject* Build(nlohmann::json object) {
    auto tpl = engine::Template::FromJson(std::move(object), "test level piece");
    EXPECT_NE(tpl, nullptr);
    return tpl ? engine::Instantiate(tpl) : nullptr;
  }

  template <class T>
  T* Find(const std::string& name) const {
    engine::GameObject* object = scene_.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
  }

  static float X(engine::GameObject* o) { return o->transform()->position().x; }
  static float Y(engine::GameObject* o) { return o->transform()->position().y; }
  static float Z(engine::GameObject* o) { return o->transform()->localEulerAngles().z; }

  engine::Scene scene_;
  Scarrow::EventManager* hub_ = nullptr;
};

}  // namespace MoverTesting
