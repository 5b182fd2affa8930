#include "game/ModuleLinks/ModuleLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/ModuleLinks/GameoverScreen.h"
#include "game/ModuleLinks/GameplayHud.h"
#include "game/ModuleLinks/HudButtons.h"

namespace {

using Scarrow::GameoverScreen;
using Scarrow::GameplayHud;
using Scarrow::ModuleLinks;

// A module manager that offers two interfaces and, like a careless one, never withdraws them.
class KitModule : public engine::Component, public GameplayHud, public GameoverScreen {
 public:
  bool IsUIEnabled() const override { return true; }
  void ToggleLevelText(bool) override {}
  void SetCurrentLevelText(std::string_view) override {}
  void SetHomeBtnIntractableStatus(bool interactable) override { buttons.push_back("home " + State(interactable)); }
  void SetReplayBtnIntractableStatus(bool interactable) override { buttons.push_back("replay " + State(interactable)); }
  void SetSkipLevelBtnIntractableStatus(bool interactable) override { buttons.push_back("skip " + State(interactable)); }
  void ShowComingSoonLevelPopup() override {}
  void ShowUI() override { ++gameoverShown; }

  std::vector<std::string> buttons;
  int gameoverShown = 0;

 private:
  static std::string State(bool interactable) { return interactable ? "on" : "off"; }
};

class ModuleLinksTest : public ::testing::Test {
 protected:
  ModuleLinksTest() { scene_.MakeCurrent(); }
  KitModule* CreateModule(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<KitModule>();
  }
  void DestroyModule(KitModule* module) {
    engine::Destroy(module->gameObject());
    scene_.Step();
  }

  engine::Scene scene_;
};

TEST_F(ModuleLinksTest, ARegisteredModuleIsFoundAsEachInterfaceItImplements) {
  EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), nullptr);
  EXPECT_EQ(ModuleLinks::Find<GameoverScreen>(), nullptr);
  KitModule* module = CreateModule("GameplayUIManager");
  ASSERT_TRUE(ModuleLinks::Register<GameplayHud>(*module));
  // Each interface is registered on its own.
  EXPECT_EQ(ModuleLinks::Find<GameoverScreen>(), nullptr);
  ASSERT_TRUE(ModuleLinks::Register<GameoverScreen>(*module));

  // The same object seen through each of its bases, not one address reused for both.
  EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), static_cast<GameplayHud*>(module));
  EXPECT_EQ(ModuleLinks::Find<GameoverScreen>(), static_cast<GameoverScreen*>(module));
  ModuleLinks::Find<GameoverScreen>()->ShowUI();
  EXPECT_EQ(module->gameoverShown, 1);

  Scarrow::SetHudButtonsInteractable(false);
  Scarrow::SetHudButtonsInteractable(true);
  EXPECT_EQ(module->buttons,
            (std::vector<std::string>{"home off", "replay off", "skip off", "home on", "replay on", "skip on"}));
}

// The registry keeps no pointer of its own to a module that is gone: the sanitizer build
// would report a use after free below if it did.
TEST_F(ModuleLinksTest, ADestroyedModuleReadsAbsentAndCallersSkipTheirStep) {
  KitModule* module = CreateModule("GameplayUIManager");
  ASSERT_TRUE(ModuleLinks::Register<GameplayHud>(*module));
  ASSERT_TRUE(ModuleLinks::Register<GameoverScreen>(*module));
  DestroyModule(module);

  EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), nullptr);
  EXPECT_EQ(ModuleLinks::Find<GameoverScreen>(), nullptr);
  Scarrow::SetHudButtonsInteractable(false);

  // A module built in the freed one's place is not mistaken for it.
  KitModule* next = CreateModule("GameplayUIManager");
  EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), nullptr);
  ASSERT_TRUE(ModuleLinks::Register<GameplayHud>(*next));
  EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), static_cast<GameplayHud*>(next));
}

TEST_F(ModuleLinksTest, ASecondModuleIsRefusedWhileTheFirstLivesAndTakesThePlaceAfterIt) {
  KitModule* first = CreateModule("GameplayUIManager");
  KitModule* second = CreateModule("GameplayUIManagerCopy");
  ASSERT_TRUE(ModuleLinks::Register<GameplayHud>(*first));

  engine::LogCapture log;
  EXPECT_FALSE(ModuleLinks::Register<GameplayHud>(*second));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("[ModuleLinks] GameplayHud is already registered by KitModule on 'GameplayUIManager'; "
                           "KitModule on 'GameplayUIManagerCopy' is refused"))
      << log.Lines()[0];
  EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), static_cast<GameplayHud*>(first));

  // Registering again is no conflict.
  EXPECT_TRUE(ModuleLinks::Register<GameplayHud>(*first));
  EXPECT_EQ(log.Lines().size(), 1u);

  DestroyModule(first);
  EXPECT_TRUE(ModuleLinks::Register<GameplayHud>(*second));
  EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), static_cast<GameplayHud*>(second));
  EXPECT_EQ(log.Lines().size(), 1u);
}

// A stand-in takes the place of the registered module for its lifetime and gives it back,
// also when stand-ins nest; the module's own place survives it.
TEST_F(ModuleLinksTest, AStandInHoldsThePlaceWhileItLivesAndGivesItBack) {
  KitModule* module = CreateModule("GameplayUIManager");
  ASSERT_TRUE(ModuleLinks::Register<GameplayHud>(*module));
  KitModule* outer = CreateModule("OuterStandIn");
  KitModule* inner = CreateModule("InnerStandIn");
  {
    ModuleLinks::StandIn<GameplayHud> outerStandIn(*outer);
    EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), static_cast<GameplayHud*>(outer));
    {
      ModuleLinks::StandIn<GameplayHud> innerStandIn(*inner);
      EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), static_cast<GameplayHud*>(inner));
    }
    EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), static_cast<GameplayHud*>(outer));
  }
  EXPECT_EQ(ModuleLinks::Find<GameplayHud>(), static_cast<GameplayHud*>(module));
  EXPECT_EQ(ModuleLinks::Find<GameoverScreen>(), nullptr);
}

}  // namespace
