/*
 * Fills UI components from authored fields. RegisterUIComponents ties each content type name to a
 * reader, which gets the component and a FieldReader over its fields and either writes straight
 * into the component's definition struct or goes through its setters. What several types share,
 * such as graphic, selectable and layout group fields, sits in common readers that the specific
 * ones call first. A bad value found here is reported through FieldReader::Error and reading goes
 * on, so one mistake does not cost the component its other fields. Object references are read as
 * paths and not looked up at this stage.
 */
#include "engine/ui/RegisterUIComponents.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"

// Sections: shared pieces, graphics, canvases, selectables, layout.

namespace engine {
namespace {

// --- shared pieces -------------------------------------------------------------------------------

void ReadAlignment(FieldReader& f, std::string_view key, TextAnchor& out) {
  // Text alignment and a layout group's childAlignment both come through here, so a name added to
  // this table becomes valid for both.
  f.ReadEnum(key, out,
             {{"UpperLeft", TextAnchor::UpperLeft},
              {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight},
              {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter},
              {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft},
              {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight}});
}

// For fractions from 0 to 1. `out` changes only when the field was read; a value outside the range
// is reported but still used at the nearer end, so 1.4 gives an error and stores 1.
void ReadUnit(FieldReader& f, std::string_view key, float& out) {
  float v = out;
  if (!f.Read(key, v)) return;
  if (v < 0 || v > 1) f.Error(key, "expected a value from 0 to 1, found " + std::to_string(v) + "; clamped");
  out = std::clamp(v, 0.0f, 1.0f);
}

// For values that must be above 0. Unlike ReadUnit there is no nearest legal value to fall back
// on, so 0 or a negative number is reported and `out` keeps what it held.
void ReadPositive(FieldReader& f, std::string_view key, float& out) {
  float v = out;
  if (!f.Read(key, v)) return;
  if (v <= 0) {
    f.Error(key, "expected a number above 0, found " + std::to_string(v));
    return;
  }
  out = v;
}

// Each local starts from the component's present value, and the setter runs only when the field
// was read, so an omitted field causes no setter call.
void ReadGraphic(Graphic& g, FieldReader& f) {
  Color color = g.color();
  if (f.Read("color", color)) g.SetColor(color);
  bool raycast = g.raycastTarget();
  if (f.Read("raycastTarget", raycast)) g.SetRaycastTarget(raycast);
}

// --- graphics ------------------------------------------------------------------------------------

void ReadImage(UIImage& image, FieldReader& f) {
  ReadGraphic(image, f);
  // `d` is a reference into the component, so the reads below change it directly, with no setter
  // in between.
  ImageDef& d = image.def();
  f.Read("sprite", d.sprite);
  f.ReadEnum("imageType", d.type,
             {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  // Read into a temporary first, so that a malformed list leaves the border in the definition
  // untouched.
  std::vector<float> border;
  if (f.Read("border", border)) {
    // The length is tested before anything is indexed. The authored order differs from the member
    // order: [1, 2, 3, 4] means left 1, bottom 2, right 3, top 4, hence top comes from index 3 and
    // bottom from index 1.
    if (border.size() != 4 || std::any_of(border.begin(), border.end(), [](float v) { return v < 0; }))
      f.Error("border", "expected [left, bottom, right, top], four numbers of at least 0");
    else d.border = {.left = border[0], .top = border[3], .right = border[2], .bottom = border[1]};
  }
  ReadPositive(f, "pixelsPerUnitMultiplier", d.pixelsPerUnitMultiplier);
  f.Read("fillCenter", d.fillCenter);
  f.ReadEnum("fillMethod", d.fillMethod,
             {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
              {"Radial360", FillMethod::Radial360}});
  f.ReadEnum("fillOrigin", d.fillOrigin,
             {{"Left", FillOrigin::Left}, {"Right", FillOrigin::Right}, {"Bottom", FillOrigin::Bottom},
              {"Top", FillOrigin::Top}});
  ReadUnit(f, "fillAmount", d.fillAmount);
  f.Read("fillClockwise", d.fillClockwise);
  f.Read("preserveAspect", d.preserveAspect);
  f.Read("grey", d.grey);
}

void ReadText(Text& text, FieldReader& f) {
  ReadGraphic(text, f);
  TextDef& d = text.def();
  f.Read("text", d.text);
  // A size of 0 or less is refused and the previous one stays; minSize and lineSpacing below
  // follow the same rule.
  ReadPositive(f, "fontSize", d.fontSize);
  ReadAlignment(f, "alignment", d.alignment);
  f.Read("richText", d.richText);
  f.ReadEnum("wrap", d.wrap, {{"None", TextWrap::None}, {"Word", TextWrap::Word}, {"Character", TextWrap::Character}});
  f.ReadEnum("overflow", d.overflow,
             {{"Visible", TextOverflow::Visible}, {"Clip", TextOverflow::Clip}, {"Ellipsis", TextOverflow::Ellipsis},
              {"Shrink", TextOverflow::Shrink}});
  ReadPositive(f, "minSize", d.minSize);
  ReadPositive(f, "lineSpacing", d.lineSpacing);
  f.Read("bold", d.bold);
}

// --- canvases ------------------------------------------------------------------------------------

void ReadCanvas(Canvas& canvas, FieldReader& f) {
  // The canvas has its two fields set through setters, each called only if its field was read.
  int order = canvas.sortingOrder();
  if (f.Read("sortingOrder", order)) canvas.SetSortingOrder(order);
  bool override = canvas.overrideSorting();
  if (f.Read("overrideSorting", override)) canvas.SetOverrideSorting(override);
}

void ReadScaler(CanvasScaler& scaler, FieldReader& f) {
  CanvasScalerDef& d = scaler.def();
  f.ReadEnum("scaleMode", d.mode,
             {{"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
              {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}});
  // The pair is accepted or refused as a whole: [1920, 0] is reported and neither number is
  // stored, so the reference resolution is never half updated by this reader.
  Vec2 reference = d.referenceResolution;
  if (f.Read("referenceResolution", reference)) {
    if (reference.x <= 0 || reference.y <= 0) f.Error("referenceResolution", "expected a width and a height above 0");
    else d.referenceResolution = reference;
  }
  ReadUnit(f, "matchWidthOrHeight", d.matchWidthOrHeight);
  ReadPositive(f, "scaleFactor", d.scaleFactor);
}

// ReadUnit does not tell whether the field was there, so SetAlpha runs in either case; without the
// field it is handed the group's current alpha again.
void ReadGroup(CanvasGroup& group, FieldReader& f) {
  float alpha = group.alpha();
  ReadUnit(f, "alpha", alpha);
  group.SetAlpha(alpha);
  bool b = group.interactable();
  if (f.Read("interactable", b)) group.SetInteractable(b);
  // The one local serves three flags, so it is reloaded from the matching getter before each read
  // and does not carry the previous flag's value along.
  b = group.blocksRaycasts();
  if (f.Read("blocksRaycasts", b)) group.SetBlocksRaycasts(b);
  b = group.ignoreParentGroups();
  if (f.Read("ignoreParentGroups", b)) group.SetIgnoreParentGroups(b);
}

// --- selectables ---------------------------------------------------------------------------------

void ReadSelectable(Selectable& s, FieldReader& f) {
  // The shared part has its own accessor, because types such as Toggle and Slider use def() for
  // their own settings. Their readers call this function first and then fill def().
  SelectableDef& d = s.selectableDef();
  f.Read("interactable", d.interactable);
  f.ReadEnum("transition", d.transition,
             {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint},
              {"SpriteSwap", SelectableTransition::SpriteSwap}});
  // A nested object comes with its own reader, so its leftover keys have to be reported here.
  // ReportUnread stays last, after every known key has been asked for; a newly added key must be
  // read above it.
  if (auto colors = f.Object("colors")) {
    ColorBlock& c = d.colors;
    colors->Read("normal", c.normal);
    colors->Read("highlighted", c.highlighted);
    colors->Read("pressed", c.pressed);
    colors->Read("selected", c.selected);
    colors->Read("disabled", c.disabled);
    colors->Read("colorMultiplier", c.colorMultiplier);
    colors->Read("fadeDuration", c.fadeDuration);
    colors->ReportUnread();
  }
  // There is no entry for the normal state here, unlike in the colours above; a "normal" key is
  // not read.
  if (auto sprites = f.Object("sprites")) {
    sprites->Read("highlighted", d.sprites.highlighted);
    sprites->Read("pressed", d.sprites.pressed);
    sprites->Read("selected", d.sprites.selected);
    sprites->Read("disabled", d.sprites.disabled);
    sprites->ReportUnread();
  }
  f.Read("targetGraphic", d.targetGraphic);
}

void ReadToggle(Toggle& t, FieldReader& f) {
  ReadSelectable(t, f);
  ToggleDef& d = t.def();
  f.Read("isOn", d.isOn);
  f.ReadEnum("toggleTransition", d.toggleTransition,
             {{"None", ToggleTransition::None}, {"Fade", ToggleTransition::Fade}});
  f.Read("graphic", d.graphic);
  f.Read("group", d.group);
}

// The range is read before the value, but the value is stored as authored; this reader does not
// fit it into the range.
void ReadSlider(Slider& s, FieldReader& f) {
  ReadSelectable(s, f);
  SliderDef& d = s.def();
  f.Read("minValue", d.minValue);
  f.Read("maxValue", d.maxValue);
  f.Read("wholeNumbers", d.wholeNumbers);
  f.Read("value", d.value);
  f.ReadEnum("direction", d.direction,
             {{"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
              {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}});
  f.Read("fillRect", d.fillRect);
  f.Read("handleRect", d.handleRect);
  // Checked after both reads, so a lone maxValue is compared with the minValue already in the
  // definition. Equal ends pass.
  if (d.maxValue < d.minValue) f.Error("maxValue", "is below minValue");
}

void ReadScrollRect(ScrollRect& s, FieldReader& f) {
  ScrollRectDef& d = s.def();
  // Both are kept as paths; ScrollRect::Awake resolves them, unless an object has been set by
  // then.
  f.Read("content", d.content);
  f.Read("viewport", d.viewport);
  f.Read("horizontal", d.horizontal);
  f.Read("vertical", d.vertical);
  f.ReadEnum("movementType", d.movementType,
             {{"Unrestricted", ScrollMovement::Unrestricted}, {"Elastic", ScrollMovement::Elastic},
              {"Clamped", ScrollMovement::Clamped}});
  // Serves as the smoothing time of the spring that pulls content back to an edge, so it has to be
  // above 0.
  ReadPositive(f, "elasticity", d.elasticity);
  f.Read("inertia", d.inertia);
  // LateUpdate multiplies the velocity by this rate raised to the frame time. Above 1 the content
  // would speed up instead of slowing down, hence the limit to 0..1.
  ReadUnit(f, "decelerationRate", d.decelerationRate);
  f.Read("scrollSensitivity", d.scrollSensitivity);
}

void ReadDropdown(Dropdown& dd, FieldReader& f) {
  ReadSelectable(dd, f);
  DropdownDef& d = dd.def();
  f.Read("template", d.templatePath);
  f.Read("captionText", d.captionText);
  f.Read("captionImage", d.captionImage);
  f.Read("itemText", d.itemText);
  f.Read("itemImage", d.itemImage);
  // The options come in two forms, plain strings or objects, and the raw JSON is inspected to
  // choose between them. Without the field the existing options stay.
  if (f.Has("options")) {
    const nlohmann::json& options = f.json()["options"];
    // A list counts as text only if every element is a string. An empty list passes too, since
    // all_of is true for no elements, and so clears the options. A mixed list or a value that is
    // no array goes to the object branch.
    const bool allText = options.is_array() && std::all_of(options.begin(), options.end(), [](const auto& o) { return o.is_string(); });
    if (allText) {
      std::vector<std::string> texts;
      f.Read("options", texts);
      // Authored options replace the ones already present; without the clear they would be
      // appended. The empty second member leaves the image at its default.
      d.options.clear();
      for (auto& t : texts) d.options.push_back({t, {}});
    } else {
      d.options.clear();
      for (FieldReader& o : f.Objects("options")) {
        DropdownOption option;
        // Within an option object the text is required, while the image may be left out.
        o.Require("text", option.text);
        o.Read("image", option.image);
        o.ReportUnread();
        d.options.push_back(std::move(option));
      }
    }
  }
  f.Read("value", d.value);
  // Needs the options in place, so it comes after them. With three options 0 to 2 pass and 3 is
  // reported; with none, 0 still passes and 1 is reported. The cast keeps the comparison signed.
  if (d.value < 0 || (d.value > 0 && d.value >= static_cast<int>(d.options.size())))
    f.Error("value", "is not the index of an option");
}

// --- layout --------------------------------------------------------------------------------------

void ReadLayoutGroup(LayoutGroup& g, FieldReader& f) {
  if (auto p = f.Object("padding")) {
    // Starts from the current padding, so a partial object such as {left: 8} changes the left side
    // and keeps the other three.
    Padding padding = g.padding();
    p->Read("left", padding.left);
    p->Read("right", padding.right);
    p->Read("top", padding.top);
    p->Read("bottom", padding.bottom);
    p->ReportUnread();
    g.SetPadding(padding);
  }
  // ReadAlignment returns nothing, so the setter runs each time, with the current alignment if the
  // field is missing.
  TextAnchor a = g.childAlignment();
  ReadAlignment(f, "childAlignment", a);
  g.SetChildAlignment(a);
}

// Takes the common base, which lets the horizontal and the vertical group share one reader.
void ReadLinear(HorizontalOrVerticalLayoutGroup& g, FieldReader& f) {
  ReadLayoutGroup(g, f);
  LinearLayoutDef& d = g.def();
  f.Read("spacing", d.spacing);
  f.Read("childControlWidth", d.childControlWidth);
  f.Read("childControlHeight", d.childControlHeight);
  f.Read("childForceExpandWidth", d.childForceExpandWidth);
  f.Read("childForceExpandHeight", d.childForceExpandHeight);
  f.Read("reverseArrangement", d.reverseArrangement);
}

void ReadGrid(GridLayoutGroup& g, FieldReader& f) {
  ReadLayoutGroup(g, f);
  GridLayoutDef& d = g.def();
  f.Read("cellSize", d.cellSize);
  f.Read("spacing", d.spacing);
  f.ReadEnum("startCorner", d.startCorner,
             {{"UpperLeft", GridCorner::UpperLeft}, {"UpperRight", GridCorner::UpperRight},
              {"LowerLeft", GridCorner::LowerLeft}, {"LowerRight", GridCorner::LowerRight}});
  f.ReadEnum("startAxis", d.startAxis, {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
  f.ReadEnum("constraint", d.constraint,
             {{"Flexible", GridConstraint::Flexible}, {"FixedColumnCount", GridConstraint::FixedColumnCount},
              {"FixedRowCount", GridConstraint::FixedRowCount}});
  // Goes through a local so that a count below 1 is reported without replacing the count already
  // stored.
  int count = d.constraintCount;
  if (f.Read("constraintCount", count)) {
    if (count < 1) f.Error("constraintCount", "expected at least 1");
    else d.constraintCount = count;
  }
}

void ReadLayoutElement(LayoutElement& e, FieldReader& f) {
  LayoutElementDef& d = e.def();
  f.Read("ignoreLayout", d.ignoreLayout);
  f.Read("minWidth", d.minWidth);
  f.Read("minHeight", d.minHeight);
  f.Read("preferredWidth", d.preferredWidth);
  f.Read("preferredHeight", d.preferredHeight);
  f.Read("flexibleWidth", d.flexibleWidth);
  f.Read("flexibleHeight", d.flexibleHeight);
  f.Read("layoutPriority", d.layoutPriority);
}

void ReadFitter(ContentSizeFitter& c, FieldReader& f) {
  // One table for both axes. The list's backing array lives as long as this local, so it can be
  // used for both calls but must not be kept beyond the function.
  const std::initializer_list<std::pair<std::string_view, FitMode>> modes = {
      {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}};
  f.ReadEnum("horizontalFit", c.def().horizontalFit, modes);
  f.ReadEnum("verticalFit", c.def().verticalFit, modes);
}

}  // namespace

// The strings are the names content refers to, so renaming one breaks content that uses it, even
// though the class is unchanged.
void RegisterUIComponents(ComponentRegistry& r) {
  r.Register<Canvas>("Canvas", ReadCanvas);
  r.Register<CanvasScaler>("CanvasScaler", ReadScaler);
  r.Register<CanvasGroup>("CanvasGroup", ReadGroup);
  // This type and RectMask2D are registered without a reader, as they have no authored fields.
  r.Register<GraphicRaycaster>("GraphicRaycaster");
  r.Register<RectMask2D>("RectMask2D");
  // The content name differs from the class name here: "Image" creates a UIImage.
  r.Register<UIImage>("Image", ReadImage);
  r.Register<Text>("Text", ReadText);
  r.Register<Selectable>("Selectable", [](Selectable& s, FieldReader& f) { ReadSelectable(s, f); });
  // A button adds no fields of its own; the lambda takes the registered type and passes it on as
  // its Selectable base.
  r.Register<Button>("Button", [](Button& b, FieldReader& f) { ReadSelectable(b, f); });
  r.Register<Toggle>("Toggle", ReadToggle);
  r.Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, FieldReader& f) {
    bool allow = g.allowSwitchOff();
    if (f.Read("allowSwitchOff", allow)) g.SetAllowSwitchOff(allow);
  });
  r.Register<Slider>("Slider", ReadSlider);
  r.Register<ScrollRect>("ScrollRect", ReadScrollRect);
  r.Register<Dropdown>("Dropdown", ReadDropdown);
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                    [](HorizontalLayoutGroup& g, FieldReader& f) { ReadLinear(g, f); });
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& g, FieldReader& f) { ReadLinear(g, f); });
  r.Register<GridLayoutGroup>("GridLayoutGroup", ReadGrid);
  r.Register<LayoutElement>("LayoutElement", ReadLayoutElement);
  r.Register<ContentSizeFitter>("ContentSizeFitter", ReadFitter);
}

}  // namespace engine
