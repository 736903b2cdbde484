#pragma once
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/data/OrderedMap.h"

namespace engine {
class Transform;
}

// Item widgets are built from the templates the game root keeps per rank; callers size them.
namespace widget_factory {

// The template named for `rank` in one of the game root's rank tables (null when there is no
// root; `tableName` names it for the log). Empty, with a log line, when the table is missing or
// has no entry for the rank.
std::string RankTemplate(const engine::OrderedMap<RANK, std::string>* table, RANK rank, std::string_view tableName);

// Builds `templateName` under `parent` and multiplies its scale by `scale`. Null, with a log line,
// for an empty or unknown name.
engine::GameObject* Build(const std::string& templateName, engine::Transform* parent, float scale);

// The widget component of type T on the root of `templateName`. A template without it is a content
// error: the object built is destroyed and the answer is none.
template <class T>
T* BuildAs(const std::string& templateName, std::string_view widget, engine::Transform* parent, float scale);

void ReportMissingComponent(engine::GameObject* built, const std::string& templateName, std::string_view widget);

template <class T>
T* BuildAs(const std::string& templateName, std::string_view widget, engine::Transform* parent, float scale) {
  engine::GameObject* go = Build(templateName, parent, scale);
  if (!go) return nullptr;
  if (T* w = go->GetComponent<T>()) return w;
  ReportMissingComponent(go, templateName, widget);
  return nullptr;
}

}  // namespace widget_factory
