#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Excerpt.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/ReadContext.h"

namespace engine {

template <class T>
class FieldList;

// Optional names for an enumeration's values in documents; specialise with
// `static constexpr std::array<std::pair<E, std::string_view>, N> values`.
template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

// A type with `static void DescribeFields(FieldList<T>&)` is read field by field from an object.
template <class T, class = void>
struct HasDescribeFields : std::false_type {};
template <class T>
struct HasDescribeFields<T, std::void_t<decltype(T::DescribeFields(std::declval<FieldList<T>&>()))>> : std::true_type {};

// A resource type loaded by path: `static std::shared_ptr<T> LoadResource(std::string_view path)`.
template <class T, class = void>
struct IsResource : std::false_type {};
template <class T>
struct IsResource<T, std::void_t<decltype(T::LoadResource(std::string_view{}))>> : std::true_type {};

// Reads one serialised field from JSON. Specialise for new field types. Read returns false
// after calling context.Fail with the reason; a type that cannot be copied must then leave
// `out` at its default (copyable fields are restored by the caller).
template <class T, class = void>
struct FieldCodec;

namespace detail {
inline bool WrongType(ReadContext& context, std::string_view expected, const nlohmann::json& value) {
  context.Fail("expected " + std::string(expected) + ", found " + std::string(value.type_name()));
  return false;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& out, ReadContext& c) {
    if (!j.is_boolean()) return detail::WrongType(c, "a boolean", j);
    out = j.get<bool>();
    return true;
  }
  static nlohmann::json Write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  // A whole number that fits T; 2.0 counts, 3000000000 for an int does not.
  static bool Read(const nlohmann::json& j, T& out, ReadContext& c) {
    if (j.is_number_unsigned()) return Fit(j.get<uint64_t>(), out, c);
    if (j.is_number_integer()) return Fit(j.get<int64_t>(), out, c);
    if (j.is_number_float()) {
      const double d = j.get<double>();
      // Inside ±2^63 the cast to int64_t is defined.
      if (std::trunc(d) == d && d > -9.2e18 && d < 9.2e18) return Fit(static_cast<int64_t>(d), out, c);
      if (std::trunc(d) == d) return OutOfRange(c);
    }
    return detail::WrongType(c, "an integer", j);
  }
  static nlohmann::json Write(T v) { return v; }

 private:
  template <class Wide>
  static bool Fit(Wide value, T& out, ReadContext& c) {
    if (!std::in_range<T>(value)) return OutOfRange(c);
    out = static_cast<T>(value);
    return true;
  }
  static bool OutOfRange(ReadContext& c) {
    c.Fail("the number is outside " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max()));
    return false;
  }
};

namespace detail {
// A JSON number as a float; false (with the reason) when it lies beyond the float range.
inline bool ReadFloat(const nlohmann::json& j, float& out, ReadContext& c) {
  const double d = j.get<double>();
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    c.Fail("the number is beyond the range of a float");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const nlohmann::json& j, T& out, ReadContext& c) {
    if (!j.is_number()) return detail::WrongType(c, "a number", j);
    if constexpr (std::is_same_v<T, float>) {
      return detail::ReadFloat(j, out, c);
    } else {
      out = j.get<T>();
      return true;
    }
  }
  static nlohmann::json Write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, ReadContext& c) {
    if (!j.is_string()) return detail::WrongType(c, "a string", j);
    out = j.get<std::string>();
    return true;
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

namespace detail {
inline bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, ReadContext& c) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    c.Fail("expected an array of " + std::to_string(minCount) +
           (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      c.Fail("expected a number at index " + std::to_string(i));
      return false;
    }
    if (!ReadFloat(j[i], out[i], c)) return false;
  }
  return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static bool Read(const nlohmann::json& j, Vector2& out, ReadContext& c) {
    float v[2] = {0, 0};
    if (!detail::ReadFloats(j, v, 2, 2, c)) return false;
    out = {v[0], v[1]};
    return true;
  }
  static nlohmann::json Write(Vector2 v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vector3> {
  // Two numbers leave z at 0.
  static bool Read(const nlohmann::json& j, Vector3& out, ReadContext& c) {
    float v[3] = {0, 0, 0};
    if (!detail::ReadFloats(j, v, 2, 3, c)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
  static nlohmann::json Write(Vector3 v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
  // [r, g, b] or [r, g, b, a] in 0…1, or "#RRGGBB" / "#RRGGBBAA".
  static bool Read(const nlohmann::json& j, Color& out, ReadContext& c) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      if (!s.empty() && s[0] == '#') s.erase(0, 1);
      if ((s.size() != 6 && s.size() != 8) || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
      }
      auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
      out = {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
      return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (!detail::ReadFloats(j, v, 3, 4, c)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  static nlohmann::json Write(Color v) { return {v.r, v.g, v.b, v.a}; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  // The underlying number, or a name when EnumNames<E> is given.
  static bool Read(const nlohmann::json& j, E& out, ReadContext& c) {
    if (j.is_number_unsigned() || j.is_number_integer()) {
      using Underlying = std::underlying_type_t<E>;
      const bool fits = j.is_number_unsigned() ? std::in_range<Underlying>(j.get<uint64_t>())
                                               : std::in_range<Underlying>(j.get<int64_t>());
      if (!fits) {
        c.Fail("the number is outside the enumeration's range");
        return false;
      }
      out = static_cast<E>(j.get<Underlying>());
      return true;
    }
    if constexpr (HasEnumNames<E>::value) {
      if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (const auto& [value, valueName] : EnumNames<E>::values) {
          if (valueName == name) {
            out = value;
            return true;
          }
        }
        c.Fail("unknown value " + Excerpt(name));
        return false;
      }
    }
    return detail::WrongType(c, "an enumeration value", j);
  }
  static nlohmann::json Write(E v) {
    if constexpr (HasEnumNames<E>::value) {
      for (const auto& [value, valueName] : EnumNames<E>::values) {
        if (value == v) return std::string(valueName);
      }
    }
    return static_cast<std::underlying_type_t<E>>(v);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& out, ReadContext& c) {
    if (!j.is_array()) return detail::WrongType(c, "an array", j);
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      PlaceScope place(c, std::to_string(i));
      if (!FieldCodec<T>::Read(j[i], out[i], c)) return false;
    }
    return true;
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};

// A reference to an object or component of the same document: {"ref": "<object id>"} or null.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& j, Ref<T>& out, ReadContext& c) {
    out = nullptr;
    if (j.is_null()) return true;
    Ref<T>* field = &out;
    c.DeferObjectReference(j, [field](GameObject* object) {
      if (object == nullptr) {
        *field = nullptr;
        return true;
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        *field = object;
      } else {
        *field = object->GetComponent<T>();
      }
      return static_cast<bool>(*field);
    });
    return true;
  }
  static nlohmann::json Write(const Ref<T>& v) {
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return v->name();
    } else {
      return v->gameObject()->name();
    }
  }
};

// A resource by path below assets/ ("Sprites/Duck"); null for none. A path that does not load fails the document.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<IsResource<T>::value>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<T>& out, ReadContext& c) {
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) return detail::WrongType(c, "a resource path", j);
    auto loaded = T::LoadResource(j.get<std::string>());
    if constexpr (std::is_same_v<decltype(loaded), std::shared_ptr<T>>) {
      out = std::move(loaded);
    } else {
      // A loader shared by a family of types (data assets) returns their base.
      out = std::dynamic_pointer_cast<T>(loaded);
      if (loaded && !out) {
        c.Fail("resource " + Excerpt(j.get<std::string>()) + " is not of the field's type");
        return false;
      }
    }
    if (!out) {
      c.Fail("resource " + Excerpt(j.get<std::string>()) + " did not load");
      return false;
    }
    return true;
  }
  static nlohmann::json Write(const std::shared_ptr<T>& v) { return v ? nlohmann::json(v->ResourcePath()) : nullptr; }
};

}  // namespace engine
