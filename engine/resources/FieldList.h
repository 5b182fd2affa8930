#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Excerpt.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

// One serialised field of a type, type-erased. `object` is always a T* of the declaring list's T.
struct FieldDescriptor {
  std::string name;
  std::function<bool(void* object, const nlohmann::json& value, ReadContext& context)> read;
  std::function<nlohmann::json(const void* object)> write;
};

// A method that a document can bind an event to by name. `argument` is null for methods
// without one, else the bound call's constant argument.
struct MethodDescriptor {
  std::string name;
  std::function<void(void* object, const nlohmann::json& argument)> invoke;
  // "", "int", "float", "bool" or "string": the argument a binding must supply.
  std::string argumentKind;
};

template <class A>
constexpr const char* ArgumentKindOf() {
  if constexpr (std::is_same_v<A, bool>) return "bool";
  else if constexpr (std::is_integral_v<A>) return "int";
  else if constexpr (std::is_floating_point_v<A>) return "float";
  else return "string";
}

// The serialised fields and bindable methods of T, declared once in
// `static void DescribeFields(FieldList<T>& fields)`; this list drives loading and tools.
// Members of base classes may be listed too (call the base's DescribeFields through
// `fields.Inherit<Base>()`).
template <class T>
class FieldList {
 public:
  template <class M, class B>
    requires std::is_base_of_v<B, T>
  FieldList& Field(std::string_view name, M B::*member) {
    fields_.push_back(FieldDescriptor{
        std::string(name),
        [member](void* object, const nlohmann::json& value, ReadContext& context) {
          M& field = static_cast<T*>(object)->*member;
          if constexpr (std::is_copy_assignable_v<M>) {
            // A value that fails half-way leaves the field as it was.
            M before = field;
            if (FieldCodec<M>::Read(value, field, context)) return true;
            field = std::move(before);
            return false;
          } else {
            return FieldCodec<M>::Read(value, field, context);
          }
        },
        [member](const void* object) { return FieldCodec<M>::Write(static_cast<const T*>(object)->*member); }});
    return *this;
  }

  template <class B>
    requires std::is_base_of_v<B, T>
  FieldList& Method(std::string_view name, void (B::*method)()) {
    methods_.push_back(MethodDescriptor{
        std::string(name), [method](void* object, const nlohmann::json&) { (static_cast<T*>(object)->*method)(); }, ""});
    return *this;
  }

  template <class B, class A>
    requires std::is_base_of_v<B, T>
  FieldList& Method(std::string_view name, void (B::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    methods_.push_back(MethodDescriptor{std::string(name),
                                        [method](void* object, const nlohmann::json& argument) {
                                          (static_cast<T*>(object)->*method)(argument.get<Arg>());
                                        },
                                        ArgumentKindOf<Arg>()});
    return *this;
  }

  // Adds the fields and methods a base class declares.
  template <class Base>
    requires std::is_base_of_v<Base, T>
  FieldList& Inherit() {
    FieldList<Base> base;
    Base::DescribeFields(base);
    for (auto& f : base.fields_) {
      auto read = f.read;
      auto write = f.write;
      fields_.push_back(FieldDescriptor{
          f.name,
          [read](void* object, const nlohmann::json& value, ReadContext& context) {
            return read(static_cast<Base*>(static_cast<T*>(object)), value, context);
          },
          [write](const void* object) { return write(static_cast<const Base*>(static_cast<const T*>(object))); }});
    }
    for (auto& m : base.methods_) {
      auto invoke = m.invoke;
      methods_.push_back(MethodDescriptor{
          m.name,
          [invoke](void* object, const nlohmann::json& argument) {
            invoke(static_cast<Base*>(static_cast<T*>(object)), argument);
          },
          m.argumentKind});
    }
    return *this;
  }

  const std::vector<FieldDescriptor>& fields() const { return fields_; }
  const std::vector<MethodDescriptor>& methods() const { return methods_; }
  const FieldDescriptor* FindField(std::string_view name) const {
    for (const auto& f : fields_) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }

 private:
  template <class U>
  friend class FieldList;
  std::vector<FieldDescriptor> fields_;
  std::vector<MethodDescriptor> methods_;
};

// The field list of T, built once.
template <class T>
const FieldList<T>& FieldsOf() {
  static const FieldList<T> list = [] {
    FieldList<T> l;
    if constexpr (HasDescribeFields<T>::value) T::DescribeFields(l);
    return l;
  }();
  return list;
}

// Reads one field of a document being loaded. A value that does not decode leaves the field as it
// was (its default) at the cost of one log line, not of the document: one bad number must not
// lose a level, a skin or a module.
inline void ReadFieldOrKeepDefault(const FieldDescriptor& field, void* object, const nlohmann::json& value,
                                   ReadContext& context) {
  const size_t mark = context.DeferredCount();
  if (field.read(object, value, context) && !context.Failed()) return;
  if (!context.Failed()) context.Fail("invalid value");
  context.ForgiveField(mark, "the field keeps its default");
}

// Reads the declared fields of a record from a JSON object. An unknown key fails the record
// (a misspelt field is a content error, not something to ignore), and with it the field that
// holds the record; missing keys keep defaults.
template <class T>
bool ReadFields(const nlohmann::json& j, T& object, ReadContext& context) {
  if (!j.is_object()) return detail::WrongType(context, "an object of fields", j);
  const FieldList<T>& list = FieldsOf<T>();
  for (auto it = j.begin(); it != j.end(); ++it) {
    PlaceScope place(context, it.key());
    const FieldDescriptor* field = list.FindField(it.key());
    if (field == nullptr) {
      context.Fail("unknown field " + Excerpt(it.key()));
      return false;
    }
    if (!field->read(&object, it.value(), context)) return false;
  }
  return true;
}

template <class T>
nlohmann::json WriteFields(const T& object) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& field : FieldsOf<T>().fields()) j[field.name] = field.write(&object);
  return j;
}

// A plain record with DescribeFields (not a component), read in place from a JSON object.
template <class T>
struct FieldCodec<T, std::enable_if_t<HasDescribeFields<T>::value && !std::is_base_of_v<Component, T>>> {
  static bool Read(const nlohmann::json& j, T& out, ReadContext& c) { return ReadFields(j, out, c); }
  static nlohmann::json Write(const T& v) { return WriteFields(v); }
};

}  // namespace engine
