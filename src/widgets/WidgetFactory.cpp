/*
 * Turns a rank into a template name, and a name into a scaled object on which BuildAs looks for
 * the wanted widget. A failed step logs its cause and hands on an empty name or null, so callers
 * can chain the steps and test just the last result.
 */
#include "widgets/WidgetFactory.h"
#include "widgets/WidgetParts.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"

namespace widget_factory {

std::string RankTemplate(const engine::OrderedMap<RANK, std::string>* table, RANK rank, std::string_view tableName) {
  if (!table) {
    engine::Log::Error("[widgets] no game root: cannot look up ", std::string(tableName));
    return {};
  }
  const std::string* name = table->Get(rank);
  if (!name || name->empty()) {
    engine::Log::Error("[widgets] ", std::string(tableName), " has no template for rank ", static_cast<int>(rank));
    return {};
  }
  return *name;
}

engine::GameObject* Build(const std::string& templateName, engine::Transform* parent, float scale) {
  if (templateName.empty()) return nullptr;  // the lookup logged why
  engine::GameObject* go = engine::Instantiate(templateName, parent);
  if (!go) return nullptr;  // Instantiate logged the unknown name
  // Multiplies rather than sets, so a scale authored in the template still counts: 0.5 built with
  // 2 ends at 1.
  go->transform()->SetLocalScale(go->transform()->localScale() * scale);
  return go;
}

// BuildAs calls this with the object it has just built, so `built` must not be null.
void ReportMissingComponent(engine::GameObject* built, const std::string& templateName, std::string_view widget) {
  engine::Log::Error("[widgets] template '", templateName, "' has no ", std::string(widget), " on its root");
  built->SetActive(false);  // out of sight and out of the pointer's way until it is gone
  engine::Destroy(built);
}

}  // namespace widget_factory

namespace widget_parts {

void ReportMissing(const engine::Component& widget, std::string_view part) {
  engine::Log::Error("[widgets] ", widget.name(), " has no ", std::string(part));
}

}  // namespace widget_parts
