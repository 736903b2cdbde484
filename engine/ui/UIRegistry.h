#pragma once

namespace engine {

// Registers the UI component types for templates and copies (once, at start-up):
// Canvas, RectTransform, Image, Text, Button, CanvasGroup, RectMask2D, LayoutElement,
// HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter, ScrollRect,
// EventSystem.
void RegisterUIComponents();

}  // namespace engine
