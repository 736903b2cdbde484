// An object template as the builder reads it (with the UI component types), and the sprite catalogue.
#include "FuzzSupport.h"
#include "engine/data/Json.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/UIRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    fuzz::DataFolder();
    engine::RegisterUIComponents();
    return true;
  }();
  (void)registered;
  auto json = engine::JsonParse(fuzz::Text(data, size));
  if (!json) return 0;
  engine::SpriteCatalog sprites;
  sprites.Load(*json, fuzz::DataFolder());
  engine::TemplateProblems(*json, "fuzz");
  return 0;
}
