// The content libraries, the dialogues and the root's scene data, each read from the same input.
#include "FuzzSupport.h"
#include "core/GameRoot.h"
#include "core/Libraries.h"
#include "core/RoomRecords.h"
#include "core/SystemSL.h"
#include "engine/data/Json.h"
#include "run/DialogueLibConfig.h"

namespace {
// Each call fills a fresh record, so nothing read for one type carries over to the next. The
// record is dropped unchecked: the reading itself is the test.
template <class T>
void Read(const engine::ordered_json& json) {
  T record;
  engine::FromJson(json, record);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DataFolder();
  auto json = engine::JsonParse(fuzz::Text(data, size));
  // Input that does not parse stops here. Past this point every type reads the same document,
  // whatever shape it has.
  if (!json) return 0;
  Read<FigureLibConfig>(*json);
  Read<BuffLibConfig>(*json);
  Read<PassiveSkillLibConfig>(*json);
  Read<ActiveSkillLibConfig>(*json);
  Read<SacredLibConfig>(*json);
  Read<EngravingLibConfig>(*json);
  Read<ConsumablesLibConfig>(*json);
  Read<HeroImageLibConfig>(*json);
  Read<RoomLibConfig>(*json);
  Read<SystemSL>(*json);
  Read<DialogueLibConfig>(*json);
  GameRoot root;
  engine::FromJson(*json, root);
  return 0;
}
