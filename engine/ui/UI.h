#pragma once
// The canvas UI: placement, graphics, widgets, layouts and pointer events.
//
// Wiring at start-up:
//   renderSystem.AddPass(&canvasPass);        // a CanvasPass, drawn after the world
//   RegisterUIComponents();                   // templates and copies of UI objects
//   Text::SetMeasure(...);                    // real text widths (the default approximates)
//   Image::spriteAspect = ...;                // sprite proportions for preserveAspect
// A scene with UI has a Canvas at the root of each UI tree and one EventSystem object, whose
// worldRaycast hands the pointer to world objects when no canvas element takes it.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/UITypes.h"
