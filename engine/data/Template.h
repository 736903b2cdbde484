#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Core.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/Json.h"

namespace engine {

namespace template_detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};

// Whether copying a field of type T from a component read from a template gives what reading the
// template again gives: plain values, containers and records of them, and references (a read
// that made no fixups leaves them null). Other types with a JSON form of their own (shared
// objects, dictionaries, interface references) are read each time.
template <class T>
bool CopyGivesRead(const T* sample, int depth);

struct CopyCheck {
  int depth = 0;
  bool ok = true;
  template <class T>
  void operator()(std::string_view, T& field) {
    ok = ok && std::is_default_constructible_v<T> && CopyGivesRead<T>(&field, depth);
  }
};

template <class T>
bool CopyGivesRead(const T* sample, int depth) {
  if constexpr (IsRef<T>::value) {
    return true;
  } else if constexpr (json_detail::HasJsonHooks<T>) {
    return std::is_trivially_copyable_v<T> && !Visitable<T>;
  } else if constexpr (Visitable<T>) {
    if (depth >= 8) return false;  // a record holding itself
    CopyCheck inner{depth + 1};
    if (sample) {
      VisitFields(*sample, inner);
    } else if constexpr (std::is_default_constructible_v<T> && !std::is_base_of_v<Object, T>) {
      T fresh{};
      VisitFields(fresh, inner);
    } else {
      return false;
    }
    return inner.ok;
  } else if constexpr (detail::IsVector<T>::value) {
    if constexpr (std::is_same_v<typename T::value_type, bool>) return true;
    else return CopyGivesRead<typename T::value_type>(nullptr, depth);
  } else if constexpr (detail::IsStdArray<T>::value) {
    return CopyGivesRead<typename T::value_type>(nullptr, depth);
  } else if constexpr (detail::IsStdMap<T>::value || detail::IsOrderedMap<T>::value) {
    return CopyGivesRead<typename T::mapped_type>(nullptr, depth);
  } else if constexpr (detail::IsOptional<T>::value) {
    return CopyGivesRead<typename T::value_type>(nullptr, depth);
  } else if constexpr (detail::IsUniquePtr<T>::value || detail::IsSharedPtr<T>::value) {
    return CopyGivesRead<std::remove_cv_t<typename T::element_type>>(nullptr, depth);
  } else {
    return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
           std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector3Int>;
  }
}
// The visited fields of a component as it was read, kept apart from it (a component can be one
// that registers itself while it lives), and put into fresh components of its type.
struct KeptField {
  virtual ~KeptField() = default;
  virtual const std::type_info& type() const = 0;
};
template <class F>
struct KeptValue final : KeptField {
  F value{};
  const std::type_info& type() const override { return typeid(F); }
};
struct KeepVisitor {
  std::vector<std::unique_ptr<KeptField>>& out;
  template <class F>
  void operator()(std::string_view, F& field) {
    if constexpr (std::is_default_constructible_v<F>) {  // CopyGivesRead refuses the others
      auto kept = std::make_unique<KeptValue<F>>();
      copy_detail::CopyInto(static_cast<const F&>(field), kept->value);
      out.push_back(std::move(kept));
    }
  }
};
struct PutVisitor {
  const std::vector<std::unique_ptr<KeptField>>& from;
  std::size_t next = 0;
  template <class F>
  void operator()(std::string_view, F& field) {
    const std::size_t i = next++;
    // Visit lists the same fields for every object of a type; the check only guards that rule.
    if constexpr (std::is_default_constructible_v<F>)
      if (i < from.size() && from[i]->type() == typeid(F))
        copy_detail::CopyInto(static_cast<const KeptValue<F>&>(*from[i]).value, field);
  }
};
}  // namespace template_detail

// Component types that templates may name, each registered once (from the registering code of its
// subsystem) with the fields its Visit lists.
class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<ordered_json(const Component&)> write;
    std::function<bool(const ordered_json&, Component&)> read;
    // The visited fields of a component as read, to put into fresh ones of the type; empty
    // when putting them would not give what reading again gives (see CopyGivesRead).
    std::function<std::function<void(Component&)>(const Component&)> keep;
  };

  template <class T>
  static void Register(const std::string& name) {
    Entry e;
    e.name = name;
    e.create = [] { return std::make_unique<T>(); };
    if constexpr (Visitable<T>) {
      e.write = [](const Component& c) { return ToJson(static_cast<const T&>(c)); };
      e.read = [](const ordered_json& j, Component& c) { return FromJson(j, static_cast<T&>(c)); };
      e.keep = [](const Component& c) -> std::function<void(Component&)> {
        const T& read = static_cast<const T&>(c);
        if (!template_detail::CopyGivesRead(&read, 0)) return {};
        auto kept = std::make_shared<std::vector<std::unique_ptr<template_detail::KeptField>>>();
        template_detail::KeepVisitor keep{*kept};
        VisitFields(read, keep);
        return [kept](Component& to) {
          template_detail::PutVisitor put{*kept};
          static_cast<T&>(to).Visit(put);
        };
      };
    } else {
      e.write = [](const Component&) { return ordered_json::object(); };
      e.read = [](const ordered_json&, Component&) { return true; };
      e.keep = [](const Component&) { return std::function<void(Component&)>([](Component&) {}); };
    }
    Add(typeid(T), std::move(e));
  }
  static const Entry* Find(std::string_view name);
  static const Entry* Find(const std::type_info& type);
  static std::size_t Count();

 private:
  static void Add(std::type_index type, Entry e);
};

// Layer names used in templates ("layer": "Figure"); registered by the physics layer table.
void SetLayerResolver(std::function<int(std::string_view)> resolver);

// Builds the object tree of content/templates/<name>.json under `parent`. With a position or
// rotation the root is placed there in world space; otherwise it keeps the template's local
// values. Null (logged) for an unknown template. Every component of the tree wakes after the
// whole tree is built and its references are resolved.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr,
                        std::optional<Vector3> position = std::nullopt,
                        std::optional<Quaternion> rotation = std::nullopt);
// The same from a template already parsed (tests, editors).
GameObject* InstantiateJson(const ordered_json& tree, Transform* parent = nullptr,
                            std::optional<Vector3> position = std::nullopt,
                            std::optional<Quaternion> rotation = std::nullopt);
// A copy of a live object tree: registered components are copied through their fields;
// references into the copied tree point at the copies, other references stay as they were.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
// The template a live tree writes, as that copy reads it; references outside the tree are
// written as "#<instance id>".
ordered_json TemplateOf(GameObject* root);

// The root's component of type T, or null.
template <class T>
T* InstantiateAs(std::string_view templateName, Transform* parent = nullptr,
                 std::optional<Vector3> position = std::nullopt, std::optional<Quaternion> rotation = std::nullopt) {
  GameObject* go = Instantiate(templateName, parent, position, rotation);
  return go ? go->GetComponent<T>() : nullptr;
}

bool TemplateExists(std::string_view templateName);

// What building the tree would skip or could not read (members of the wrong kind, unknown
// component types, fields that do not read), one line each beginning with `where`; builds nothing.
// With no component type registered, only the shape of the tree is checked.
std::vector<std::string> TemplateProblems(const ordered_json& tree, const std::string& where);

namespace template_detail {
// References are written as paths inside the tree being built or copied ("" is its root,
// "Body/Head" a descendant); outside a tree they cannot be written and read as null.
struct Fixup {
  std::string path;
  std::function<void(GameObject*)> assign;
};
struct Context {
  Transform* writeRoot = nullptr;          // set while copying a live tree
  std::vector<Fixup>* fixups = nullptr;    // set while building
  std::map<std::string, Object*>* external = nullptr;
};
Context& Current();
std::string PathFrom(const Transform* root, const Transform* t);
}  // namespace template_detail

template <class T>
void JsonWrite(ordered_json& out, const Ref<T>& ref) {
  auto& ctx = template_detail::Current();
  T* p = ref.get();
  if (!p) {
    out = nullptr;
    return;
  }
  GameObject* go;
  if constexpr (std::is_base_of_v<GameObject, T>) go = p;
  else go = p->gameObject();
  if (ctx.writeRoot && go->transform()->IsChildOf(ctx.writeRoot)) {
    out = template_detail::PathFrom(ctx.writeRoot, go->transform());
  } else if (ctx.external) {
    std::string key = "#";  // appended, not concatenated: GCC 12 warns falsely (-Wrestrict) on the latter
    key += std::to_string(p->instanceId());
    (*ctx.external)[key] = p;
    out = key;
  } else {
    out = nullptr;
  }
}

template <class T>
bool JsonRead(const ordered_json& in, Ref<T>& ref) {
  if (in.is_null()) {
    ref = nullptr;
    return true;
  }
  if (!in.is_string()) return false;
  auto& ctx = template_detail::Current();
  std::string path = in.get<std::string>();
  if (!path.empty() && path[0] == '#') {
    if (ctx.external)
      if (auto it = ctx.external->find(path); it != ctx.external->end()) ref = Ref<T>(static_cast<T*>(it->second));
    return true;
  }
  if (!ctx.fixups) return false;
  Ref<T>* target = &ref;
  ctx.fixups->push_back({path, [target](GameObject* go) {
                           if constexpr (std::is_base_of_v<GameObject, T>) *target = Ref<T>(go);
                           else *target = Ref<T>(go ? go->GetComponent<T>() : nullptr);
                         }});
  return true;
}

}  // namespace engine
