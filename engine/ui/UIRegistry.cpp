/*
 * Ties each UI component type to the name it is registered under, in one call made at start-up.
 * The names are plain strings, separate from the C++ types: renaming a class does not change them,
 * and changing a string breaks the templates that use the old name.
 */
#include "engine/ui/UIRegistry.h"

#include "engine/data/Template.h"
#include "engine/ui/UI.h"

namespace engine {

void RegisterUIComponents() {
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<RectMask2D>("RectMask2D");
  ComponentRegistry::Register<LayoutElement>("LayoutElement");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<EventSystem>("EventSystem");
}

}  // namespace engine
