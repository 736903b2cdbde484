#include "engine/data/Template.h"

#include <unordered_map>

#include "engine/data/Assets.h"
#include "engine/data/Log.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Entry, std::less<>>& ByName() {
  static std::map<std::string, ComponentRegistry::Entry, std::less<>> m;
  return m;
}
std::unordered_map<std::type_index, std::string>& ByType() {
  static std::unordered_map<std::type_index, std::string> m;
  return m;
}
std::function<int(std::string_view)>& LayerResolver() {
  static std::function<int(std::string_view)> f;
  return f;
}

Vector3 ReadVec(const ordered_json& j, const char* key, Vector3 fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  Vector3 v = fallback;
  FromJson(*it, v);
  return v;
}

int ReadLayer(const ordered_json& j) {
  auto it = j.find("layer");
  if (it == j.end()) return 0;
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_string() && LayerResolver()) return LayerResolver()(it->get<std::string>());
  return 0;
}

GameObject* Build(const ordered_json& node, Transform* parent, std::vector<template_detail::Fixup>& fixups,
                  const std::string& where) {
  std::string name = node.value("name", std::string("GameObject"));
  GameObject* go = NewObject(name, parent);
  go->SetLayer(ReadLayer(node));
  Transform* t = go->transform();
  t->SetLocalPosition(ReadVec(node, "position", Vector3::zero));
  t->SetLocalRotation(Quaternion::Euler(ReadVec(node, "rotation", Vector3::zero)));
  t->SetLocalScale(ReadVec(node, "scale", Vector3::one));
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
    for (const auto& c : *comps) {
      std::string type = c.value("type", std::string());
      const ComponentRegistry::Entry* e = ComponentRegistry::Find(type);
      if (!e) {
        Log::Error("[template] ", where, ": unknown component type '", type, "' skipped");
        continue;
      }
      std::unique_ptr<Component> comp = e->create();
      if (auto f = c.find("fields"); f != c.end()) {
        auto& ctx = template_detail::Current();
        auto saved = ctx.fixups;
        ctx.fixups = &fixups;
        e->read(*f, *comp);
        ctx.fixups = saved;
      }
      if (c.contains("enabled") && c["enabled"].is_boolean()) comp->SetEnabled(c["enabled"].get<bool>());
      go->AddComponentInstance(std::move(comp));
    }
  }
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
    for (const auto& k : *kids) Build(k, t, fixups, where);
  // Inactive objects are made active first so their children inherit the right state once.
  if (node.contains("active") && node["active"].is_boolean() && !node["active"].get<bool>()) go->SetActive(false);
  return go;
}

void Resolve(GameObject* root, std::vector<template_detail::Fixup>& fixups, const std::string& where) {
  for (auto& f : fixups) {
    Transform* t = f.path.empty() ? root->transform() : root->transform()->Find(f.path);
    if (!t && !f.path.empty()) Log::Warn("[template] ", where, ": reference to missing '", f.path, "'");
    f.assign(t ? t->gameObject() : nullptr);
  }
}

void Place(GameObject* go, std::optional<Vector3> position, std::optional<Quaternion> rotation) {
  if (position) go->transform()->SetPosition(*position);
  if (rotation) go->transform()->SetRotation(*rotation);
}
}  // namespace

void ComponentRegistry::Add(std::type_index type, Entry e) {
  ByType()[type] = e.name;
  std::string name = e.name;
  ByName()[name] = std::move(e);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
  auto it = ByName().find(name);
  return it == ByName().end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::type_info& type) {
  auto it = ByType().find(std::type_index(type));
  return it == ByType().end() ? nullptr : Find(it->second);
}

void SetLayerResolver(std::function<int(std::string_view)> resolver) { LayerResolver() = std::move(resolver); }

namespace template_detail {
Context& Current() {
  static Context c;
  return c;
}
std::string PathFrom(const Transform* root, const Transform* t) {
  std::string path;
  for (const Transform* x = t; x && x != root; x = x->parent())
    path = path.empty() ? x->gameObject()->name() : x->gameObject()->name() + "/" + path;
  return path;
}
}  // namespace template_detail

static std::string TemplatePath(std::string_view name) { return "templates/" + std::string(name) + ".json"; }

bool TemplateExists(std::string_view name) { return Assets::Exists(TemplatePath(name)); }

GameObject* InstantiateJson(const ordered_json& tree, Transform* parent, std::optional<Vector3> position,
                            std::optional<Quaternion> rotation) {
  if (!tree.is_object()) {
    Log::Error("[template] a template must be a JSON object");
    return nullptr;
  }
  World& w = World::Current();
  std::vector<template_detail::Fixup> fixups;
  w.BeginBatch();
  GameObject* root = Build(tree, parent, fixups, tree.value("name", std::string("template")));
  Place(root, position, rotation);
  Resolve(root, fixups, root->name());
  w.EndBatch();
  return root;
}

GameObject* Instantiate(std::string_view name, Transform* parent, std::optional<Vector3> position,
                        std::optional<Quaternion> rotation) {
  if (!TemplateExists(name)) {
    Log::Error("[template] unknown template '", std::string(name), "'");
    return nullptr;
  }
  const ordered_json* tree = Assets::ReadJson(TemplatePath(name));
  if (!tree) return nullptr;
  return InstantiateJson(*tree, parent, position, rotation);
}

namespace {
ordered_json Snapshot(GameObject* go, Transform* root, std::map<std::string, Object*>& external) {
  ordered_json node = ordered_json::object();
  node["name"] = go->name();
  node["layer"] = go->layer();
  node["active"] = go->activeSelf();
  Transform* t = go->transform();
  node["position"] = ToJson(t->localPosition());
  node["rotation"] = ToJson(t->localEulerAngles());
  node["scale"] = ToJson(t->localScale());
  ordered_json comps = ordered_json::array();
  auto& ctx = template_detail::Current();
  auto saved = ctx;
  ctx.writeRoot = root;
  ctx.external = &external;
  for (const auto& c : go->components()) {
    if (dynamic_cast<Transform*>(c.get()) || c->destroyRequested()) continue;
    const ComponentRegistry::Entry* e = ComponentRegistry::Find(typeid(*c));
    if (!e) {
      Log::Warn("[template] copy of '", go->name(), "': unregistered component skipped");
      continue;
    }
    ordered_json cj = ordered_json::object();
    cj["type"] = e->name;
    cj["enabled"] = c->enabled();
    cj["fields"] = e->write(*c);
    comps.push_back(std::move(cj));
  }
  ctx = saved;
  node["components"] = std::move(comps);
  ordered_json kids = ordered_json::array();
  for (Transform* k : t->children())
    if (!k->gameObject()->destroyRequested()) kids.push_back(Snapshot(k->gameObject(), root, external));
  node["children"] = std::move(kids);
  return node;
}
}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  std::map<std::string, Object*> external;
  ordered_json tree = Snapshot(original, original->transform(), external);
  auto& ctx = template_detail::Current();
  auto saved = ctx;
  ctx.external = &external;
  GameObject* copy = InstantiateJson(tree, parent);
  ctx = saved;
  return copy;
}

}  // namespace engine
