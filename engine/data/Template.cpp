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
// Grows with every registration and layer table: what a template reads may change then.
std::uint64_t& ReadRules() {
  static std::uint64_t g = 0;
  return g;
}

// A named template as it reads, for building its copies without reading its JSON again. A
// component's fields are kept as read when putting them gives the same (see CopyGivesRead); one
// that makes references (or cannot be kept) keeps its JSON and is read each time, as before.
struct PreparedComponent {
  const ComponentRegistry::Entry* entry = nullptr;
  std::function<void(Component&)> put;
  const ordered_json* json = nullptr;
  std::size_t index = 0;
  std::optional<bool> enabled;
};
struct PreparedNode {
  std::string name;
  int layer = 0;
  Vector3 position, scale;
  Quaternion rotation;
  bool inactive = false;
  std::vector<PreparedComponent> components;
  std::vector<PreparedNode> children;
};
struct PreparedTemplate {
  std::string path;  // the file, for the log lines of its builds
  const ordered_json* source = nullptr;
  std::uint64_t assets = 0, rules = 0;
  bool usable = false;  // false: the template reads with problems and is read each time
  PreparedNode root;
};
// Found by the template's name as callers give it, so a build that finds its form makes no path.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
std::unordered_map<std::string, PreparedTemplate, NameHash, std::equal_to<>>& PreparedTemplates() {
  static std::unordered_map<std::string, PreparedTemplate, NameHash, std::equal_to<>> m;
  return m;
}

// Reads a template's nodes. Every member is outside input: one of the wrong kind logs a line
// naming the field and the file and is skipped, as a field of a record would be. With `make`
// off nothing is built and the problems are only collected (the content validator).
struct TreeReader {
  const std::string& where;
  bool make = true;
  std::vector<std::string>* problems = nullptr;
  std::vector<template_detail::Fixup>* fixups = nullptr;
  bool clean = true;  // no problem met

  void Problem(const std::string& what) {
    clean = false;
    if (problems) problems->push_back(where + ": " + what);
    else Log::Error("[template] ", where, ": ", what);
  }
  // The member `key` when it has the wanted kind; null when absent or (logged) of another kind.
  template <class Is>
  const ordered_json* Member(const ordered_json& node, const char* key, Is is, const char* kind) {
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    if (!is(*it)) {
      Problem(std::string("field '") + key + "' should be " + kind + "; skipped");
      return nullptr;
    }
    return &*it;
  }
  Vector3 Vec(const ordered_json& node, const char* key, Vector3 fallback) {
    const ordered_json* j = Member(node, key, [](const ordered_json& m) { return m.is_object(); }, "an object with x, y and z");
    Vector3 v = fallback;
    if (j && !FromJson(*j, v)) {
      Problem(std::string("field '") + key + "' could not be read whole");
    }
    return v;
  }
  int Layer(const ordered_json& node) {
    const ordered_json* j = Member(node, "layer", [](const ordered_json& m) { return m.is_number_integer() || m.is_string(); },
                                   "a layer name or number");
    if (!j) return 0;
    if (j->is_string()) return LayerResolver() ? LayerResolver()(j->get_ref<const std::string&>()) : 0;
    const auto n = j->get<std::int64_t>();
    if (n < 0 || n > 31) {
      Problem("field 'layer' " + std::to_string(n) + " is not a layer; skipped");
      return 0;
    }
    return static_cast<int>(n);
  }
  static bool IsBool(const ordered_json& m) { return m.is_boolean(); }
  static bool IsString(const ordered_json& m) { return m.is_string(); }
  static bool IsArray(const ordered_json& m) { return m.is_array(); }
  static bool IsObject(const ordered_json& m) { return m.is_object(); }

  void Components(const ordered_json& node, GameObject* go) {
    const ordered_json* comps = Member(node, "components", IsArray, "a list");
    if (!comps) return;
    for (std::size_t i = 0; i < comps->size(); ++i) ComponentAt(i, (*comps)[i], go);
  }

  // The registered type of a component node; null (logged) when it has none.
  const ComponentRegistry::Entry* TypeOf(std::size_t i, const ordered_json& c) {
    const auto at = [i] { return "component " + std::to_string(i); };
    if (!c.is_object()) {
      Problem(at() + " is not an object; skipped");
      return nullptr;
    }
    const ordered_json* type = Member(c, "type", IsString, "a component type name");
    if (!type) {
      if (!c.contains("type")) Problem(at() + " has no type; skipped");
      return nullptr;
    }
    const std::string& name = type->get_ref<const std::string&>();
    const ComponentRegistry::Entry* e = ComponentRegistry::Find(name);
    // A checker that registered no types can only check the shape.
    if (!e && (make || ComponentRegistry::Count() > 0)) Problem("unknown component type '" + name + "' skipped");
    return e;
  }

  // The component as its node reads, references going to `into`.
  std::unique_ptr<Component> Read(const ComponentRegistry::Entry& e, const ordered_json& c,
                                  std::vector<template_detail::Fixup>* into) {
    std::unique_ptr<Component> comp = e.create();
    if (const ordered_json* f = Member(c, "fields", IsObject, "an object of field values")) {
      auto& ctx = template_detail::Current();
      auto saved = ctx.fixups;
      ctx.fixups = into;
      if (!e.read(*f, *comp)) Problem("component '" + e.name + "': some fields could not be read and keep their values");
      ctx.fixups = saved;
    }
    return comp;
  }

  void ComponentAt(std::size_t i, const ordered_json& c, GameObject* go) {
    if (const ComponentRegistry::Entry* e = TypeOf(i, c)) ComponentOf(*e, c, go);
  }
  void ComponentOf(const ComponentRegistry::Entry& e, const ordered_json& c, GameObject* go) {
    std::unique_ptr<Component> comp = Read(e, c, fixups);
    if (const ordered_json* on = Member(c, "enabled", IsBool, "true or false")) comp->SetEnabled(on->get<bool>());
    if (go) go->AddComponentInstance(std::move(comp));
  }

  // The node as Build reads it, without building; problems are only collected.
  void Prepare(const ordered_json& node, PreparedNode& out) {
    if (!node.is_object()) {
      Problem("an object of the tree is not a JSON object; skipped");
      return;
    }
    const ordered_json* nameJson = Member(node, "name", IsString, "a string");
    out.name = nameJson ? nameJson->get<std::string>() : std::string("GameObject");
    out.layer = Layer(node);
    out.position = Vec(node, "position", Vector3::zero);
    out.rotation = Quaternion::Euler(Vec(node, "rotation", Vector3::zero));
    out.scale = Vec(node, "scale", Vector3::one);
    if (const ordered_json* comps = Member(node, "components", IsArray, "a list")) {
      for (std::size_t i = 0; i < comps->size(); ++i) {
        const ordered_json& c = (*comps)[i];
        PreparedComponent& pc = out.components.emplace_back();
        pc.entry = TypeOf(i, c);
        if (!pc.entry) return;
        pc.json = &c;
        pc.index = i;
        std::vector<template_detail::Fixup> made;
        std::unique_ptr<Component> comp = Read(*pc.entry, c, &made);
        if (made.empty()) pc.put = pc.entry->keep(*comp);
        if (const ordered_json* on = Member(c, "enabled", IsBool, "true or false")) pc.enabled = on->get<bool>();
      }
    }
    if (const ordered_json* kids = Member(node, "children", IsArray, "a list"))
      for (const auto& k : *kids) Prepare(k, out.children.emplace_back());
    if (const ordered_json* active = Member(node, "active", IsBool, "true or false")) out.inactive = !active->get<bool>();
  }

  // A copy of a prepared node; components kept as JSON are read as Build reads them.
  GameObject* Copy(const PreparedNode& node, Transform* parent) {
    GameObject* go = NewObject(node.name, parent);
    go->SetLayer(node.layer);
    Transform* t = go->transform();
    t->SetLocalPosition(node.position);
    t->SetLocalRotation(node.rotation);
    t->SetLocalScale(node.scale);
    for (const PreparedComponent& pc : node.components) {
      if (!pc.put) {
        // Its type was found when it was prepared; a checker without types found none.
        if (pc.entry) ComponentOf(*pc.entry, *pc.json, go);
        else ComponentAt(pc.index, *pc.json, go);
        continue;
      }
      std::unique_ptr<Component> comp = pc.entry->create();
      pc.put(*comp);
      if (pc.enabled) comp->SetEnabled(*pc.enabled);
      go->AddComponentInstance(std::move(comp));
    }
    for (const PreparedNode& k : node.children) Copy(k, t);
    if (node.inactive) go->SetActive(false);
    return go;
  }

  GameObject* Build(const ordered_json& node, Transform* parent) {
    if (!node.is_object()) {
      Problem("an object of the tree is not a JSON object; skipped");
      return nullptr;
    }
    const ordered_json* nameJson = Member(node, "name", IsString, "a string");
    const std::string name = nameJson ? nameJson->get<std::string>() : std::string("GameObject");
    GameObject* go = make ? NewObject(name, parent) : nullptr;
    const int layer = Layer(node);
    const Vector3 position = Vec(node, "position", Vector3::zero);
    const Vector3 rotation = Vec(node, "rotation", Vector3::zero);
    const Vector3 scale = Vec(node, "scale", Vector3::one);
    if (go) {
      go->SetLayer(layer);
      Transform* t = go->transform();
      t->SetLocalPosition(position);
      t->SetLocalRotation(Quaternion::Euler(rotation));
      t->SetLocalScale(scale);
    }
    Components(node, go);
    if (const ordered_json* kids = Member(node, "children", IsArray, "a list"))
      for (const auto& k : *kids) Build(k, go ? go->transform() : nullptr);
    // Inactive objects are made active first so their children inherit the right state once.
    if (const ordered_json* active = Member(node, "active", IsBool, "true or false"))
      if (go && !active->get<bool>()) go->SetActive(false);
    return go;
  }
};

std::string RootName(const ordered_json& tree, std::string fallback) {
  auto it = tree.find("name");
  return it != tree.end() && it->is_string() ? it->get<std::string>() : fallback;
}

GameObject* InstantiateTree(const ordered_json& tree, Transform* parent, std::optional<Vector3> position,
                            std::optional<Quaternion> rotation, const std::string& where, bool* clean = nullptr);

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
  ++ReadRules();
  ByType()[type] = e.name;
  std::string name = e.name;
  ByName()[name] = std::move(e);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
  auto it = ByName().find(name);
  return it == ByName().end() ? nullptr : &it->second;
}

std::size_t ComponentRegistry::Count() { return ByName().size(); }

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::type_info& type) {
  auto it = ByType().find(std::type_index(type));
  return it == ByType().end() ? nullptr : Find(it->second);
}

void SetLayerResolver(std::function<int(std::string_view)> resolver) {
  LayerResolver() = std::move(resolver);
  ++ReadRules();
}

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

namespace {
// Builds with `build(reader)` in one batch: placed, references resolved, then woken.
template <class BuildFn>
GameObject* BuildTree(const std::string& where, std::optional<Vector3> position, std::optional<Quaternion> rotation,
                      bool* clean, BuildFn build) {
  World& w = World::Current();
  std::vector<template_detail::Fixup> fixups;
  w.BeginBatch();
  TreeReader reader{where, true, nullptr, &fixups};
  GameObject* root = build(reader);
  if (clean) *clean = reader.clean;
  Place(root, position, rotation);
  Resolve(root, fixups, root->name());
  w.EndBatch();
  return root;
}

GameObject* InstantiateTree(const ordered_json& tree, Transform* parent, std::optional<Vector3> position,
                            std::optional<Quaternion> rotation, const std::string& where, bool* clean) {
  if (!tree.is_object()) {
    Log::Error("[template] ", where, ": a template must be a JSON object");
    return nullptr;
  }
  return BuildTree(where, position, rotation, clean, [&](TreeReader& r) { return r.Build(tree, parent); });
}

// The prepared form of a template that read without problems; one that did not is marked and
// read each time.
void Prepare(std::string_view name, const std::string& path, const ordered_json& tree, bool readClean) {
  PreparedTemplate p;
  p.path = path;
  p.source = &tree;
  p.assets = Assets::Generation();
  p.rules = ReadRules();
  if (readClean) {
    std::vector<std::string> problems;
    TreeReader reader{path, false, &problems, nullptr};
    reader.Prepare(tree, p.root);
    p.usable = reader.clean;
  }
  PreparedTemplates().insert_or_assign(std::string(name), std::move(p));
}
}  // namespace

GameObject* InstantiateJson(const ordered_json& tree, Transform* parent, std::optional<Vector3> position,
                            std::optional<Quaternion> rotation) {
  return InstantiateTree(tree, parent, position, rotation, RootName(tree, "template"));
}

GameObject* Instantiate(std::string_view name, Transform* parent, std::optional<Vector3> position,
                        std::optional<Quaternion> rotation) {
  // References to objects outside the tree (a live copy in progress) are read each time.
  const bool external = template_detail::Current().external != nullptr;
  if (!external) {
    // A form prepared under this content generation stands for the file and its parsed JSON: the
    // catalogue and the JSON cache only change with a new generation. The map's nodes stay put
    // while a build prepares other templates.
    auto it = PreparedTemplates().find(name);
    if (it != PreparedTemplates().end() && it->second.assets == Assets::Generation() &&
        it->second.rules == ReadRules()) {
      const PreparedTemplate& p = it->second;
      if (!p.usable) return InstantiateTree(*p.source, parent, position, rotation, p.path);
      return BuildTree(p.path, position, rotation, nullptr, [&](TreeReader& r) { return r.Copy(p.root, parent); });
    }
  }
  const std::string path = TemplatePath(name);
  if (!Assets::Exists(path)) {
    Log::Error("[template] unknown template '", std::string(name), "'");
    return nullptr;
  }
  const ordered_json* tree = Assets::ReadJson(path);
  if (!tree) return nullptr;
  if (external || !tree->is_object()) return InstantiateTree(*tree, parent, position, rotation, path);
  // The first build reads the JSON as always; a clean read is then kept for the next ones.
  // An Awake during the build may clear the asset store (and the tree with it): keep nothing then.
  const std::uint64_t gen = Assets::Generation();
  bool clean = false;
  GameObject* go = InstantiateTree(*tree, parent, position, rotation, path, &clean);
  if (Assets::Generation() == gen) Prepare(name, path, *tree, clean);
  return go;
}

std::vector<std::string> TemplateProblems(const ordered_json& tree, const std::string& where) {
  std::vector<std::string> problems;
  if (!tree.is_object()) return {where + ": a template must be a JSON object"};
  std::vector<template_detail::Fixup> fixups;
  TreeReader reader{where, false, &problems, &fixups};
  reader.Build(tree, nullptr);
  return problems;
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

ordered_json TemplateOf(GameObject* root) {
  if (!root) return nullptr;
  std::map<std::string, Object*> external;
  return Snapshot(root, root->transform(), external);
}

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
