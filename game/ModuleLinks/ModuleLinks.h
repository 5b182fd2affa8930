#pragma once

#include <concepts>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/CustomUtils/TypeName.h"

// Gameplay's one way up to the modules above it. What gameplay asks of a module is an
// interface in this folder; the module's manager implements it and registers itself here when
// it wakes, and gameplay finds it here, skipping its step when nothing is registered (the
// stand-alone level scene). The registry holds a safe reference to the implementing object,
// so a destroyed module reads as absent and no pointer to it outlives it.
//
// A new interface is a few lines:
//
//   // game/ModuleLinks/GameplayNotices.h
//   class GameplayNotices {
//    public:
//     virtual ~GameplayNotices() = default;
//     virtual void ShowNotice(std::string_view text) = 0;
//   };
//
//   // the manager in modules/, which derives from Scarrow::GameplayNotices:
//   void OnAwake() override { Scarrow::ModuleLinks::Register<Scarrow::GameplayNotices>(*this); }
//
//   // gameplay:
//   if (GameplayNotices* notices = ModuleLinks::Find<GameplayNotices>()) notices->ShowNotice("...");

namespace Scarrow {

class ModuleLinks {
 public:
  // Registers `implementation` as the Interface; true when it is the one registered now.
  // While another live object holds the Interface, that one stays and this one is refused
  // with a log line, as a second singleton is. A destroyed holder's place is free again.
  template <class Interface, class Implementation>
    requires std::derived_from<Implementation, Interface> && std::derived_from<Implementation, engine::Object>
  static bool Register(Implementation& implementation) {
    Interface* link = &implementation;
    if (Slot<Interface>::holder.Get() != nullptr) {
      if (Slot<Interface>::link == link) return true;
      LogRefused(CustomUtils::TypeName<Interface>(), Slot<Interface>::holderName, NameOf(implementation));
      return false;
    }
    Slot<Interface>::holder = engine::Ref<engine::Object>(&implementation);
    Slot<Interface>::link = link;
    Slot<Interface>::holderName = NameOf(implementation);
    return true;
  }

  // The live implementation of Interface, or nullptr.
  template <class Interface>
  static Interface* Find() {
    return Slot<Interface>::holder.Get() != nullptr ? Slot<Interface>::link : nullptr;
  }

  // Puts a stand-in in the Interface's place for as long as it lives, then gives the place
  // back to whoever held it: how a tool or a test watches what gameplay asks of a module in
  // the full scene, where the real module holds the place.
  template <class Interface>
  class StandIn {
   public:
    template <class Implementation>
      requires std::derived_from<Implementation, Interface> && std::derived_from<Implementation, engine::Object>
    explicit StandIn(Implementation& implementation)
        : holder_(Slot<Interface>::holder), link_(Slot<Interface>::link), holderName_(Slot<Interface>::holderName) {
      Slot<Interface>::holder = engine::Ref<engine::Object>(&implementation);
      Slot<Interface>::link = &implementation;
      Slot<Interface>::holderName = NameOf(implementation);
    }
    ~StandIn() {
      Slot<Interface>::holder = holder_;
      Slot<Interface>::link = link_;
      Slot<Interface>::holderName = holderName_;
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

   private:
    engine::Ref<engine::Object> holder_;
    Interface* link_;
    std::string holderName_;
  };

 private:
  template <class Interface>
  struct Slot {
    static inline engine::Ref<engine::Object> holder;
    // Read only while `holder` is alive: it is the same object seen as the Interface.
    static inline Interface* link = nullptr;
    static inline std::string holderName;
  };

  // "AudioManager on 'AudioManager'": the class, and for a component the object it is on.
  template <class Implementation>
  static std::string NameOf(const Implementation& implementation) {
    std::string name = CustomUtils::TypeName<Implementation>();
    if constexpr (std::derived_from<Implementation, engine::Component>) {
      if (const engine::GameObject* owner = implementation.gameObject()) name += " on '" + owner->name() + "'";
    }
    return name;
  }
  static void LogRefused(const std::string& interfaceName, const std::string& holderName,
                         const std::string& refusedName);
};

}  // namespace Scarrow
