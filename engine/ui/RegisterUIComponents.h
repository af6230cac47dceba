#pragma once
// Registers every UI component with the content registry under its type name, with readers of
// its authored fields. Field names and values, per type (every field is optional):
//
//   Canvas            sortingOrder (int), overrideSorting (bool)
//   CanvasScaler      scaleMode "ScaleWithScreenSize" | "ConstantPixelSize",
//                     referenceResolution [w, h], matchWidthOrHeight (0 width .. 1 height),
//                     scaleFactor (ConstantPixelSize)
//   CanvasGroup       alpha (0..1), interactable, blocksRaycasts, ignoreParentGroups
//   GraphicRaycaster  -
//   RectMask2D        -
//   Image             color, raycastTarget, sprite ("UIKit/button_yellow"),
//                     imageType "Simple" | "Sliced" | "Filled", border [left, bottom, right, top]
//                     (sprite units), pixelsPerUnitMultiplier, fillCenter,
//                     fillMethod "Horizontal" | "Vertical" | "Radial360",
//                     fillOrigin "Left" | "Right" | "Bottom" | "Top", fillAmount (0..1),
//                     fillClockwise, preserveAspect, grey
//   Text              color, raycastTarget, text, fontSize, alignment "UpperLeft" ..
//                     "MiddleCenter" .. "LowerRight", richText, wrap "None" | "Word" | "Character",
//                     overflow "Visible" | "Clip" | "Ellipsis" | "Shrink", minSize, lineSpacing, bold
//   Selectable, Button, and the selectable part of Toggle, Slider and Dropdown:
//                     interactable, transition "None" | "ColorTint" | "SpriteSwap",
//                     colors {normal, highlighted, pressed, selected, disabled, colorMultiplier,
//                     fadeDuration}, sprites {highlighted, pressed, selected, disabled},
//                     targetGraphic (path)
//   Toggle            isOn, toggleTransition "None" | "Fade", graphic (path), group (path)
//   ToggleGroup       allowSwitchOff
//   Slider            minValue, maxValue, wholeNumbers, value,
//                     direction "LeftToRight" | "RightToLeft" | "BottomToTop" | "TopToBottom",
//                     fillRect (path), handleRect (path)
//   ScrollRect        content (path), viewport (path), horizontal, vertical,
//                     movementType "Unrestricted" | "Elastic" | "Clamped", elasticity, inertia,
//                     decelerationRate, scrollSensitivity
//   Dropdown          template (path), captionText (path), captionImage (path), itemText and
//                     itemImage (paths inside an item), options ["text", ...] or
//                     [{text, image}, ...], value
//   HorizontalLayoutGroup, VerticalLayoutGroup
//                     padding {left, right, top, bottom}, childAlignment (as Text alignment),
//                     spacing, childControlWidth, childControlHeight, childForceExpandWidth,
//                     childForceExpandHeight, reverseArrangement
//   GridLayoutGroup   padding, childAlignment, cellSize [w, h], spacing [x, y],
//                     startCorner "UpperLeft" | "UpperRight" | "LowerLeft" | "LowerRight",
//                     startAxis "Horizontal" | "Vertical",
//                     constraint "Flexible" | "FixedColumnCount" | "FixedRowCount", constraintCount
//   LayoutElement     ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight,
//                     flexibleWidth, flexibleHeight, layoutPriority
//   ContentSizeFitter horizontalFit, verticalFit: "Unconstrained" | "MinSize" | "PreferredSize"
// Paths are relative to the component's object (see ObjectPath); colours "#rrggbb",
// "#rrggbbaa" or [r, g, b(, a)].

namespace engine {

class ComponentRegistry;

void RegisterUIComponents(ComponentRegistry& registry);

}  // namespace engine
