/*
 * Holds one shared set of key bindings, which starts as the defaults and is replaced whole by Load
 * or Reset.
 */
#include "game/Managers/ControlKeys.h"

namespace Scarrow {
namespace {

using engine::Key;

constexpr std::string_view kHeader =
    "# Grindleby's keys: an action, \"=\", then its keys separated by spaces.\n"
    "# Keys: Space, Return, Tab, Backspace, Left, Right, Up, Down, A to Z, 0 to 9,\n"
    "# LeftShift, RightShift, LeftCtrl, RightCtrl. Delete this file to get the defaults back.\n";

// Built on first use, so a caller during static initialisation still gets the defaults.
engine::KeyBindings& Bindings() {
  static engine::KeyBindings bindings = ControlKeys::Defaults();
  return bindings;
}

}  // namespace

engine::KeyBindings ControlKeys::Defaults() {
  engine::KeyBindings bindings;
  bindings.Bind(kLeft, {Key::A, Key::Left});
  bindings.Bind(kRight, {Key::D, Key::Right});
  bindings.Bind(kJump, {Key::Space, Key::Up, Key::W});
  return bindings;
}

const engine::KeyBindings& ControlKeys::Current() { return Bindings(); }

// Starts from fresh defaults, not from the bindings in force, so keys from an earlier load do not
// carry over into this one.
void ControlKeys::Load(const std::filesystem::path& folder) {
  engine::KeyBindings bindings = Defaults();
  bindings.LoadOrCreate(folder / kFileName, kHeader);
  Bindings() = std::move(bindings);
}

void ControlKeys::Reset() { Bindings() = Defaults(); }

}  // namespace Scarrow
