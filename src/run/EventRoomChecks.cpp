/*
 * Reads a template's raw JSON and lists the data problems that would leave a recruit room without
 * a price, a rank or an animation to play. EventRoomProblems walks the whole tree, and each node
 * carrying SelectRoomRecruit goes to CheckRecruit, which walks that panel's own subtree for the
 * turntable and the skeletons. Both add their lines to one shared list, so one problem does not
 * hide the next.
 */
#include "run/EventRoomChecks.h"

#include <string>

#include "core/OfferRecords.h"
#include "engine/anim/SkeletonData.h"
#include "run/RoomChooserChecks.h"
#include "run/SelectRoomRecruit.h"
#include "run/SelectRoomRecruitTurntable.h"

namespace {

using Json = engine::ordered_json;

// The fields the checks read (references need a scene, so they are left out).
struct RecruitFields {
  optionProbabilityData ChassisProbabilityDatas;
  std::vector<NumData> GoldProbabilityDatas;
  template <class V>
  void Visit(V& v) {
    // The strings are the JSON keys that get read, so they must stay equal to the keys in the
    // template.
    v("ChassisProbabilityDatas", ChassisProbabilityDatas);
    v("GoldProbabilityDatas", GoldProbabilityDatas);
  }
};
struct TurntableFields {
  std::vector<std::string> GoldSkeletonAnima;
  std::vector<std::string> ChassisSkeletonAnima;
  template <class V>
  void Visit(V& v) {
    v("GoldSkeletonAnima", GoldSkeletonAnima);
    v("ChassisSkeletonAnima", ChassisSkeletonAnima);
  }
};

// A missing or non-string name gives an empty string, so a nameless node is still visited.
std::string Name(const Json& node) {
  const auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Calls fn(node, path) for the node and every node under it.
template <class Fn>
void Walk(const Json& node, const std::string& path, const Fn& fn) {
  if (!node.is_object()) return;
  // The root gives its bare name and deeper names are joined to it: Panel under Room becomes
  // Room/Panel.
  const std::string at = path.empty() ? Name(node) : path + "/" + Name(node);
  fn(node, at);
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (const Json& child : *children) Walk(child, at, fn);
}

void CheckRecruit(const Json& panel, const std::string& at, std::vector<std::string>& out) {
  RecruitFields recruit;
  // Dereferenced without a check because the caller only passes nodes on which it has already
  // found these fields.
  engine::FromJson(*RootFields(panel, "SelectRoomRecruit"), recruit);
  const std::string where = at + " SelectRoomRecruit.";
  if (recruit.GoldProbabilityDatas.empty()) out.push_back(where + "GoldProbabilityDatas is empty: no price to draw");
  // A weight of exactly 0 passes; only negative ones are reported.
  for (const NumData& d : recruit.GoldProbabilityDatas)
    if (d.probability < 0)
      out.push_back(where + "GoldProbabilityDatas: price " + std::to_string(d.number) + " has a weight below 0");
  for (const std::string& e : RankTableProblems(recruit.ChassisProbabilityDatas.probability).errors)
    out.push_back(where + "ChassisProbabilityDatas: " + e);

  const Json* turntableFields = nullptr;
  std::vector<std::shared_ptr<const engine::SkeletonData>> skeletons;
  Walk(panel, "", [&](const Json& node, const std::string&) {
    // Walk visits a parent before its children, and the first turntable met in that order is the
    // one checked. Skeletons are collected from the panel's whole subtree.
    if (const Json* f = RootFields(node, "SelectRoomRecruitTurntable"); f && !turntableFields) turntableFields = f;
    if (const Json* f = RootFields(node, "SkeletonGraphic")) {
      const auto name = f->find("skeletonName");
      // A skeleton that fails to load is left out, so its animations are reported as missing
      // further down.
      if (name != f->end() && name->is_string())
        if (auto data = engine::SkeletonData::Load(name->get<std::string>())) skeletons.push_back(std::move(data));
    }
  });
  if (!turntableFields) {
    out.push_back(where + "no SelectRoomRecruitTurntable under the panel");
    // Without a turntable there are no animation names to compare, but the weight problems found
    // above stay in the list.
    return;
  }
  TurntableFields turntable;
  engine::FromJson(*turntableFields, turntable);
  const std::string wheel = at + " SelectRoomRecruitTurntable.";
  auto animated = [&](const std::string& name) {
    for (const auto& s : skeletons)
      if (s->FindAnimation(name)) return true;
    return false;
  };
  for (const NumData& d : recruit.GoldProbabilityDatas) {
    // The price itself is the index. With 4 entries, price 3 reads the last one and price 4 is
    // reported as having none. This test comes first so that the else branch does not index
    // outside the vector.
    const bool listed = d.number >= 0 && d.number < static_cast<int>(turntable.GoldSkeletonAnima.size());
    if (!listed) out.push_back(wheel + "GoldSkeletonAnima has no entry for price " + std::to_string(d.number));
    else if (const std::string& name = turntable.GoldSkeletonAnima[static_cast<std::size_t>(d.number)]; !animated(name))
      out.push_back(wheel + "GoldSkeletonAnima: price " + std::to_string(d.number) + " names \"" + name +
                    "\", which no skeleton of the turntable has");
  }
  // Only a short list is reported here; extra entries pass, though their names are still checked
  // below.
  if (static_cast<int>(turntable.ChassisSkeletonAnima.size()) < SelectRoomRecruitTurntable::kChassisEntries)
    out.push_back(wheel + "ChassisSkeletonAnima has " + std::to_string(turntable.ChassisSkeletonAnima.size()) +
                  " entries, fewer than 6");
  for (const std::string& name : turntable.ChassisSkeletonAnima)
    if (!animated(name))
      out.push_back(wheel + "ChassisSkeletonAnima names \"" + name + "\", which no skeleton of the turntable has");
  if (!animated(SelectRoomRecruitTurntable::kStartAnimation))
    out.push_back(wheel + "no skeleton of the turntable has the start animation \"" +
                  SelectRoomRecruitTurntable::kStartAnimation + "\"");
}

}  // namespace

std::vector<std::string> EventRoomProblems(const engine::ordered_json& tree) {
  std::vector<std::string> out;
  Walk(tree, "", [&](const Json& node, const std::string& at) {
    if (RootFields(node, "SelectRoomRecruit")) CheckRecruit(node, at, out);
  });
  return out;
}
