/*
 * Reads the dig component's JSON fields into a small struct that holds just the two zone tables,
 * then looks up the four zone names in both and collects a message for each fault. A component of
 * another type leaves at once with an empty list. No live component is needed, as the fields are
 * handled as plain data.
 */
#include "run/RemainsChecks.h"

#include "engine/data/Assets.h"
#include "engine/data/OrderedMap.h"
#include "run/SelectRoomRemainsExploreContrl.h"

namespace {

struct ZoneFields {
  engine::OrderedMap<std::string, std::string> TriggerBarPrefab;
  engine::OrderedMap<std::string, float> TriggerBarWidth;
  template <class V>
  void Visit(V& v) {
    v("TriggerBarPrefab", TriggerBarPrefab);
    v("TriggerBarWidth", TriggerBarWidth);
  }
};

}  // namespace

std::vector<std::string> RemainsProblems(const std::string& type, const engine::ordered_json& fields) {
  std::vector<std::string> out;
  if (type != "SelectRoomRemainsExploreContrl") return out;
  ZoneFields zones;
  engine::FromJson(fields, zones);
  using Contrl = SelectRoomRemainsExploreContrl;
  for (const char* name : {Contrl::kGold, Contrl::kBigGold, Contrl::kConsumable, Contrl::kRelic}) {
    const auto prefab = zones.TriggerBarPrefab.find(name);
    // An absent key and an empty name count as the same problem. This test comes first because the
    // branch below builds a file path from the name.
    if (prefab == zones.TriggerBarPrefab.end() || prefab->second.empty())
      out.push_back(std::string("TriggerBarPrefab: no zone template for ") + name);
    else if (!engine::Assets::ReadJson("templates/" + prefab->second + ".json"))
      out.push_back(std::string("TriggerBarPrefab: zone template ") + prefab->second + " of " + name + " is missing");
    // The width is looked up even when the prefab failed, so one zone can give two lines. The test
    // below is written as "not above 0" so that NaN fails along with 0 and -5.
    const auto width = zones.TriggerBarWidth.find(name);
    if (width == zones.TriggerBarWidth.end())
      out.push_back(std::string("TriggerBarWidth: no zone width for ") + name);
    else if (!(width->second > 0.f))
      out.push_back(std::string("TriggerBarWidth: the width of ") + name + " is not above 0");
  }
  return out;
}
