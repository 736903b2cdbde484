#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The parts of an item widget are references into its template. A template that lacks a part the
// widget writes is a content error: it is logged and the widget goes on without that part.
namespace widget_parts {

void ReportMissing(const engine::Component& widget, std::string_view part);

inline void SetText(const engine::Ref<engine::Text>& part, std::string text, const engine::Component& widget,
                    std::string_view partName) {
  if (engine::Text* t = part.get()) t->text = std::move(text);
  else ReportMissing(widget, partName);
}

inline void SetSprite(const engine::Ref<engine::Image>& part, const std::string& sprite,
                      const engine::Component& widget, std::string_view partName) {
  if (engine::Image* i = part.get()) i->sprite = sprite;
  else ReportMissing(widget, partName);
}

inline void SetShown(const engine::Ref<engine::GameObject>& part, bool shown, const engine::Component& widget,
                     std::string_view partName) {
  if (engine::GameObject* go = part.get()) go->SetActive(shown);
  else ReportMissing(widget, partName);
}

}  // namespace widget_parts
