/*
 * Implements the helpers for scene objects, colours, loose JSON numbers, Base64 and version text.
 * Conversions share one pattern: parse strictly, require the whole text to be consumed, and on
 * failure log through LogBad and return zero or nullopt. The colour functions meet in ToByte and
 * HexByte, which translate between a channel and a two-digit byte. Apart from the random generator
 * in GenerateUID, no state is held here.
 */
#include "framework/Utils/Utils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "framework/Common/Storage/EncryptionUtil.h"

namespace Plenth {
namespace {

void LogBad(std::string_view what, std::string_view text) {
  engine::Log::Error("[Utils] " + std::string(what) + ": " + engine::Excerpt(text));
}

// The search resumes where the last match was cut, so the text before that point is not scanned
// again.
std::string RemoveAll(std::string text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

std::optional<uint8_t> HexByte(std::string_view two) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  // Requiring the end of the pair rejects text such as "1G", where parsing stops after the first
  // digit.
  if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
  return static_cast<uint8_t>(value);
}

// Clamping first keeps the result in 0 to 255; 0.5 gives 127.5, which lround takes to 128.
uint8_t ToByte(float channel) {
  const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
  return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

void Utils::RemoveAllChildren(engine::Transform* parent) {
  if (parent == nullptr) return;
  // Iterates over a copy, so the loop does not depend on the parent's own list while children are
  // being destroyed.
  const std::vector<engine::Transform*> children = parent->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Destroy((*it)->gameObject());
}

std::shared_ptr<engine::Sprite> Utils::GetSpriteAt(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot counts as an extension only after the last slash: "UI/Coin.png" becomes "UI/Coin", while
  // "UI.v2/Coin" stays whole.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) path = path.substr(0, dot);
  return engine::Sprite::LoadResource(path);
}

int32_t Utils::ConvertInt(const nlohmann::json& raw) {
  if (raw.is_boolean()) return raw.get<bool>() ? 1 : 0;
  // Must come before the is_number_integer test, which is also true for unsigned values; read as
  // int64, one above that range would change its value. A number out of range leaves its branch
  // without returning and reaches the log line at the end.
  if (raw.is_number_unsigned()) {
    const uint64_t v = raw.get<uint64_t>();
    if (std::in_range<int32_t>(v)) return static_cast<int32_t>(v);
  } else if (raw.is_number_integer()) {
    const int64_t v = raw.get<int64_t>();
    if (std::in_range<int32_t>(v)) return static_cast<int32_t>(v);
  } else if (raw.is_number_float()) {
    const double rounded = std::nearbyint(raw.get<double>());  // the default mode rounds half to even
    // The range is tested after rounding, so 2147483647.4 is accepted and 2147483647.5 is not. NaN
    // fails both comparisons and ends as 0.
    if (rounded >= -2147483648.0 && rounded <= 2147483647.0) return static_cast<int32_t>(rounded);
  } else if (raw.is_string()) {
    const std::string& text = raw.get_ref<const std::string&>();
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    // from_chars does not accept a leading plus, so it is dropped here: " +42 " gives 42. Text
    // such as "1.5" stops at the dot and is refused.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) return value;
  }
  LogBad("Not an int32", raw.dump());
  return 0;
}

void Utils::SetPivot(engine::RectTransform* rectTransform, engine::Vector2 pivot) {
  if (rectTransform == nullptr) return;
  const engine::Vector2 size = rectTransform->rect().size();
  // Taken before SetPivot, since afterwards the difference would be zero. With a width of 100,
  // moving the pivot from 0 to 0.5 shifts x by 50.
  const engine::Vector2 delta = pivot - rectTransform->pivot();
  rectTransform->SetPivot(pivot);
  engine::Vector3 position = rectTransform->localPosition();
  position.x += size.x * delta.x;
  position.y += size.y * delta.y;
  rectTransform->SetLocalPosition(position);
}

std::string Utils::ColorToHex(engine::Color color) {
  // Six digits and the terminating zero; ToByte guarantees that no channel needs more than two
  // digits.
  char text[7];
  std::snprintf(text, sizeof(text), "%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b));
  return text;
}

std::optional<engine::Color> Utils::HexToColor(std::string_view hex) {
  // "#FF8000" becomes "FF8000" and yields 1, 128/255 and 0. Any length other than 6 or 8 after
  // this step goes to the log line.
  const std::string digits = RemoveAll(RemoveAll(std::string(hex), "0x"), "#");
  if (digits.size() == 6 || digits.size() == 8) {
    const auto r = HexByte(std::string_view(digits).substr(0, 2));
    const auto g = HexByte(std::string_view(digits).substr(2, 2));
    const auto b = HexByte(std::string_view(digits).substr(4, 2));
    const auto a = digits.size() == 8 ? HexByte(std::string_view(digits).substr(6, 2)) : std::optional<uint8_t>(255);
    if (r && g && b && a) return engine::Color(*r / 255.0f, *g / 255.0f, *b / 255.0f, *a / 255.0f);
  }
  LogBad("Not a hex colour", hex);
  return std::nullopt;
}

std::string Utils::GenerateUID() {
#ifdef __ANDROID__
  constexpr std::string_view platform = "android";
#else
  constexpr std::string_view platform = "ios";
#endif
  // Seeded once, on the first call; later calls continue the same sequence.
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> number(1, 999998);
  const std::string joinDate = engine::PlayerPrefs::GetString("USER_PROPERTY_JOIN_DATE", "28071993");
  const std::string text = std::string(platform) + "_" + std::to_string(engine::WallClock::UnixSeconds()) + "_" +
                           joinDate + "_" + std::to_string(number(random));
  return Base64Encode(text);
}

std::string Utils::Base64Encode(std::string_view plainText) { return Common::EncryptionUtil::Base64Encode(plainText); }

std::optional<std::string> Utils::Base64Decode(std::string_view base64EncodedData) {
  std::optional<std::string> plain = Common::EncryptionUtil::Base64Decode(base64EncodedData);
  if (!plain) LogBad("Not Base64", base64EncodedData);
  return plain;
}

int64_t Utils::VersionToInt(std::string_view version) {
  constexpr int64_t kWeights[] = {10000, 100, 1};
  int64_t total = 0;
  size_t start = 0;
  // The <= lets a trailing dot produce one last empty part, so "1." logs that part and still
  // returns 10000.
  for (int part = 0; part < 3 && start <= version.size(); ++part) {
    const size_t dot = version.find('.', start);
    const std::string_view text = version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
      LogBad("Version part is not a number", version);
    } else {
      // The weight is int64, so the product is computed in 64 bits and even the largest int32 part
      // does not overflow.
      total += value * kWeights[part];
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return total;
}

}  // namespace Plenth
