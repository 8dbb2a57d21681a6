#include "dialogs/EntDataEditPage.h"

#include <cmath>
#include <cstdio>

#include "base/AsciiCase.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/NumberText.h"
#include "base/TextCopy.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"
#include "display/Win2D.h"
#include "display/view/ColorPalette.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "drafting/LinePattern.h"
#include "drafting/PenWeights.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kTextName = 2128, kTextLevel = 2111, kTextColor = 2336, kTextPoints = 2337,
                        kTextPointsOff = 2338, kTextLayer = 2112, kTextPattern = 2340, kTextWeight = 2341,
                        kTextStartArrow = 2342, kTextEndArrow = 2343, kTextFirstArrow = 2344, kTextLocked = 2352,
                        kTextScaled = 2353, kTextPixels = 2354, kTextOtherColor = 2355, kTextSize = 1009,
                        kTextCapColor = 5949, kTextNone = 3691, kTextSizeFit = 5772, kTextSolidColor = 5841,
                        kTextPlaneColor = 5842, kTextClip = 4925, kTextSelectedOnly = 2701,
                        kTextFirstLevel = 2106;
constexpr int kLevelItems = 5, kArrowItems = 8, kFixedColors = 9, kCapModeItems = 3;
constexpr std::uint8_t kMixedByte = 99, kMixedLevel = 255;
constexpr std::uint16_t kMixedLayer = 0xFFFF;
constexpr std::int32_t kNoLabel = -1;
constexpr short kPlaneSubType = 10;
constexpr std::uint8_t kShowPointsBit = 0x1;
constexpr std::uint8_t kLayerWalk = 2;
constexpr std::int16_t kWidthPlaces = 3, kEntityWidthPlaces = 6;
constexpr float kPixelWeights[] = {1.0f, 2.0f, 3.0f, 4.0f};
constexpr LengthUnit kMillimetres = 4;
// Two columns: labels, then fields; row 1 a little higher than the rest.
constexpr int kLabelLeft = 4, kLabelRight = 76, kFieldLeft = 82, kFieldRight = 210;

int LabelTop(int row) { return row == 1 ? 4 : 29 + 21 * (row - 2); }
int FieldTop(int row) { return row == 1 ? 1 : 25 + 21 * (row - 2); }
zolRect LabelRect(int row) { return DialogRect(kLabelLeft, LabelTop(row), kLabelRight, LabelTop(row) + 13); }
zolRect FieldRect(int row) { return DialogRect(kFieldLeft, FieldTop(row), kFieldRight, FieldTop(row) + 23); }
// The toolkit's drop list opens its own list below the field: the field
// keeps the row's height.
zolRect DropRect(int row) { return FieldRect(row); }

SurfClass* PlaneOf(EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kSurface || entity->Header.SubType != kPlaneSubType) return nullptr;
  return AsClipPlaneSurface(entity);
}

std::string WeightText(const PenWeightChoice& choice) {
  char text[64] = {};
  if (choice.weight >= 1.0f) {
    std::snprintf(text, sizeof text, "%ld %s", static_cast<long>(choice.weight), LanguageText(kTextPixels).c_str());
    return text;
  }
  const double inches = -static_cast<double>(choice.weight);
  const bool metric = IsMetricUnit(kDocumentUnit);
  char number[48] = {};
  FormatNumber(metric ? InchesToUnit(inches, kMillimetres) : inches, number, sizeof number, true, choice.places);
  // Every trailing zero goes: 0.254 mm, not 0.2540.
  std::string shown = number;
  const std::size_t point = shown.find_first_of(".,");
  if (point != std::string::npos) {
    while (shown.size() > point + 1 && shown.back() == '0') shown.pop_back();
    if (shown.size() == point + 1) shown.pop_back();
  }
  return shown + (metric ? "mm" : "\"");
}

}  // namespace

zolEntDataEditPage::zolEntDataEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  BuildControls();
  RefreshLists();
}

void zolEntDataEditPage::BuildControls() {
  zolDialog* owner = GetDialog();
  if (!owner || !owner->GetSysObj()) return;
  const plat::Wnd parent = owner->GetSysObj();
  auto label = [&](std::int32_t id, const zolRect& rect, std::uint32_t text) {
    const std::string caption = LanguageText(text);
    AddControl(new zolPlainControl(owner, kTypeText, id, CreateStaticWindow(parent, id, rect, 0x4, caption.c_str())),
               0);
  };
  auto drop = [&](std::int32_t id, const zolRect& rect, std::uint32_t flags) {
    auto* list = new zolDropDownControl(owner, id, flags, rect);
    AddControl(list, 0);
    return list;
  };
  auto box = [&](std::int32_t id, const zolRect& rect, std::uint32_t text) {
    AddControl(new zolCheckBtnControl(owner, id, 1, LanguageText(text).c_str(), rect, nullptr), 0);
  };

  label(kNoLabel, LabelRect(1), kTextName);
  auto* nameField = new zolEditControl(owner, kName, 0, "", FieldRect(1));
  nameField->SetLimit(kNameChars);
  AddControl(nameField, 0);
  label(kNoLabel, LabelRect(2), kTextLevel);
  zolDropDownControl* levels = drop(kLevel, DropRect(2), 0);
  for (int i = 0; i < kLevelItems; ++i) levels->AddItem(LanguageText(kTextFirstLevel + i).c_str());
  label(kNoLabel, LabelRect(3), kTextColor);
  drop(kColor, DropRect(3), 0);
  label(kNoLabel, LabelRect(4), kTextPoints);
  zolDropDownControl* pointsList = drop(kPoints, DropRect(4), 0);
  pointsList->AddItem(LanguageText(kTextPointsOff).c_str());
  pointsList->AddItem(LanguageText(kTextPointsOff + 1).c_str());
  label(kNoLabel, LabelRect(5), kTextLayer);
  drop(kLayer, DropRect(5), kCtlItemData);

  label(kPatternLabel, LabelRect(6), kTextPattern);
  zolDropDownControl* patterns = drop(kPattern, DropRect(6), kCtlItemData);
  for (int i = 0; i < LinePattern::Count(); ++i) {
    char patternName[LinePattern::kNameChars + 1] = {}, picture[LinePattern::kNameChars + 1] = {};
    LinePattern::CopyName(i, patternName);
    LinePattern::CopyPicture(i, picture);
    const std::string text = std::string(patternName) + " " + picture;
    patterns->AddItem(text.c_str(), i);
  }
  label(kWeightLabel, LabelRect(7), kTextWeight);
  drop(kWeight, DropRect(7), 0);
  label(kStartArrowLabel, LabelRect(8), kTextStartArrow);
  zolDropDownControl* starts = drop(kStartArrow, DropRect(8), 0);
  label(kEndArrowLabel, LabelRect(9), kTextEndArrow);
  zolDropDownControl* ends = drop(kEndArrow, DropRect(9), 0);
  for (int i = 0; i < kArrowItems; ++i) {
    starts->AddItem(LanguageText(kTextFirstArrow + i).c_str());
    ends->AddItem(LanguageText(kTextFirstArrow + i).c_str());
  }
  box(kLocked, DialogRect(kLabelLeft, 199, 100, 215), kTextLocked);
  box(kScaled, DialogRect(106, 199, kFieldRight + 20, 215), kTextScaled);

  label(kSizeModeLabel, LabelRect(6), kTextSize);
  zolDropDownControl* sizes = drop(kSizeMode, DropRect(6), 0);
  sizes->AddItem(LanguageText(kTextNone).c_str());
  sizes->AddItem(LanguageText(kTextSizeFit).c_str());
  for (const char* factor : {"1", "15", "30", "50"}) sizes->AddItem(factor);
  label(kCapColorLabel, LabelRect(7), kTextCapColor);
  drop(kCapColor, DropRect(7), 0);
  box(kClip, DialogRect(kFieldLeft, FieldTop(8), kFieldRight + 20, FieldTop(8) + 35), kTextClip);
  box(kSelectedOnly, DialogRect(kFieldLeft, FieldTop(9) + 14, kFieldRight + 20, FieldTop(9) + 37),
      kTextSelectedOnly);
}

zolBaseListControl* zolEntDataEditPage::List(std::int32_t id) const {
  return dynamic_cast<zolBaseListControl*>(FindControlById(id));
}

zolCheckBtnControl* zolEntDataEditPage::Box(std::int32_t id) const {
  return dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
}

int zolEntDataEditPage::Selection(std::int32_t id) const {
  zolBaseListControl* list = List(id);
  std::int32_t index = -1;
  if (!list || !list->GetSelection(&index, nullptr, 0)) return -1;
  return static_cast<int>(index);
}

int zolEntDataEditPage::BoxState(std::int32_t id) const {
  const zolCheckBtnControl* box = Box(id);
  if (!box || box->IsIndeterminate()) return -1;
  return box->IsChecked() ? 1 : 0;
}

void zolEntDataEditPage::ShowBox(std::int32_t id, bool mixed, int value) {
  if (zolCheckBtnControl* box = Box(id)) box->SetChecked(mixed ? -1 : (value ? 1 : 0));
}

int zolEntDataEditPage::FindColorChoice(const std::vector<ColorChoice>& list, RGBColor c) const {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].color == c) return static_cast<int>(i);
  return -1;
}

void zolEntDataEditPage::AddColorChoice(std::vector<ColorChoice>& list, RGBColor c) {
  if (FindColorChoice(list, c) >= 0) return;
  list.push_back({c, ColorPalette::FindColor(c, -1, 0)});
}

static void FillPaletteColors(std::vector<zolEntDataEditPage::ColorChoice>& list) {
  list.clear();
  for (int i = 0; i < kFixedColors; ++i) {
    bool ok = false;
    const RGBColor c = ColorPalette::GetColor(i, &ok);
    if (ok) list.push_back({c, i});
  }
}

bool zolEntDataEditPage::AddEntity(EntData* entity) {
  if (!entity) return valid != 0;
  if (entity->Header.Kind == EntKind::kSolid) SolidFeatureRebuild(entity, 0);
  const bool first = Entities().empty();
  EntHeader& h = entity->Header;

  char text[kNameChars + 1] = {};
  entity->GetName(text, sizeof text);
  if (first) {
    name.value = text;
    name.differs = false;
  } else if (!name.differs && !AsciiEqualNoCase(name.value, text)) {
    // Names that differ only in letter case fold into the first one.
    name.differs = true;
  }
  level.Fold(first, h.DisplayLevel);
  points.Fold(first, static_cast<std::uint8_t>(h.DisplayFlags & kShowPointsBit));
  color.Fold(first, h.Pen.GetColor());
  layer.Fold(first, static_cast<std::uint16_t>(h.LayerId));
  locked.Fold(first, static_cast<std::int16_t>(h.Locked ? 1 : 0));
  if (first) FillPaletteColors(colors);

  SurfClass* plane = PlaneOf(entity);
  if (first) {
    surfaceMode = plane ? 1 : 0;
    if (plane) {
      sizeMode.Fold(true, plane->GetSizeMode());
      clipOn.Fold(true, plane->ClipOn);
      selectedOnly.Fold(true, plane->SelectedOnly);
      capColorMode = plane->CapColorMode;
      capColor.Fold(true, plane->CapColor);
      FillPaletteColors(capColors);
      if (capColorMode > 2) {
        AddColorChoice(capColors, capColor.value);
        capColorMode = 3 + FindColorChoice(capColors, capColor.value);
      }
    }
  } else if (surfaceMode && plane) {
    sizeMode.Fold(false, plane->GetSizeMode());
    clipOn.Fold(false, plane->ClipOn);
    selectedOnly.Fold(false, plane->SelectedOnly);
    capColor.Fold(false, plane->CapColor);
  } else if (surfaceMode) {
    surfaceMode = 0;
    sizeMode.differs = clipOn.differs = selectedOnly.differs = capColor.differs = true;
  }

  if (ScalesWithDrawing(entity)) {
    followsScale.Fold(!scaleSeen, static_cast<std::int16_t>(FollowsDrawingScale(entity) ? 1 : 0));
    scaleSeen = true;
  }
  if (HasLinePen(entity)) {
    const Pen& pen = h.Pen;
    const bool firstPen = !penSeen;
    pattern.Fold(firstPen, pen.GetPattern());
    startArrow.Fold(firstPen, ArrowEndItem(pen.GetFlag2(), pen.GetValue2()));
    endArrow.Fold(firstPen, ArrowEndItem(pen.GetFlag3(), pen.GetValue3()));
    if (firstPen) {
      weight.value = pen.GetWeight();
      weight.differs = false;
      weights.clear();
      char presetName[64];
      for (std::int16_t n = 1; n <= PEN_MAX_WTS && GetPenWeightName(n, presetName, sizeof presetName); ++n)
        AddPenWeightChoice(weights, kWidthPlaces, -GetPenWeightValue(n));
      for (float pixels : kPixelWeights) AddPenWeightChoice(weights, kWidthPlaces, pixels);
    } else if (!weight.differs && MathDiffersF(pen.GetWeight(), weight.value)) {
      weight.differs = true;
    }
    AddPenWeightChoice(weights, kEntityWidthPlaces, pen.GetWeight());
    penSeen = true;
  }
  AddColorChoice(colors, h.Pen.GetColor());
  if (surfaceMode && plane) AddColorChoice(capColors, plane->CapColor);
  AppendEntity(entity);
  viewGenerated = h.TestBits(EntBits::kDrawingViewMark, 0) ? 1 : 0;
  return valid != 0;
}

void zolEntDataEditPage::FillColorList(std::int32_t id, const std::vector<ColorChoice>& list, int selected,
                                       int firstItem) {
  zolBaseListControl* control = List(id);
  if (!control) return;
  control->Clear();
  if (id == kCapColor) {
    control->AddItem(LanguageText(kTextNone).c_str());
    control->AddItem(LanguageText(kTextSolidColor).c_str());
    control->AddItem(LanguageText(kTextPlaneColor).c_str());
  }
  for (const ColorChoice& c : list) control->AddItem(ColorPalette::ColorName(c.color, 0).c_str());
  control->AddItem(LanguageText(kTextOtherColor).c_str());
  (void)firstItem;
  control->SetSelection(selected);
}

void zolEntDataEditPage::FillWeightList() {
  SortPenWeightChoices(weights);
  zolBaseListControl* control = List(kWeight);
  if (!control) return;
  control->Clear();
  for (const PenWeightChoice& c : weights) control->AddItem(WeightText(c).c_str());
  if (weight.differs) {
    weight.value = 0;
    control->SetSelection(-1);
  } else {
    control->SetSelection(FindPenWeightChoice(weights, weight.value));
  }
}

bool zolEntDataEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  zolDialog* owner = GetDialog();
  if (!owner) return true;
  if (name.differs) name.value.clear();
  owner->SetControlText(kName, name.value.c_str());

  auto select = [&](std::int32_t id, int item) {
    if (zolBaseListControl* list = List(id)) list->SetSelection(item);
    return item;
  };
  levelShown = select(kLevel, level.differs ? -1 : EditLevelItem(level.value));
  if (level.differs) level.value = kMixedLevel;
  pointsShown = select(kPoints, points.differs ? -1 : points.value);
  if (points.differs) points.value = kMixedByte;
  if (zolBaseListControl* layers = List(kLayer)) {
    std::int32_t at = -1;
    if (layer.differs || !layers->FindItemData(layer.value, &at)) layers->SetSelection(-1);
  }
  if (layer.differs) layer.value = kMixedLayer;
  select(kPattern, pattern.differs ? -1 : pattern.value);
  if (pattern.differs) pattern.value = kMixedByte;
  select(kStartArrow, startArrow.differs ? -1 : startArrow.value);
  if (startArrow.differs) startArrow.value = kMixedByte;
  select(kEndArrow, endArrow.differs ? -1 : endArrow.value);
  if (endArrow.differs) endArrow.value = kMixedByte;
  FillWeightList();
  sizeModeShown = select(kSizeMode, sizeMode.differs ? -1 : sizeMode.value);
  if (sizeMode.differs) sizeMode.value = kMixedLayer;

  colorIndex = colorIndexFilled = color.differs ? -1 : FindColorChoice(colors, color.value);
  FillColorList(kColor, colors, colorIndex, 0);
  int cap = -1;
  if (!capColor.differs) {
    const int listed = FindColorChoice(capColors, capColor.value);
    if (listed >= 0) cap = listed + kCapModeItems;
    if (cap != -1 && capColorMode >= 0 && capColorMode <= 2) cap = capColorMode;
  }
  capIndex = capIndexFilled = cap;
  FillColorList(kCapColor, capColors, cap, kCapModeItems);

  ShowBox(kLocked, locked.differs, locked.value);
  lockedShown = BoxState(kLocked);
  if (locked.differs) locked.value = -1;
  ShowBox(kScaled, followsScale.differs, followsScale.value);
  scaledShown = BoxState(kScaled);
  if (followsScale.differs) followsScale.value = -1;
  ShowBox(kClip, clipOn.differs, clipOn.value);
  clipShown = BoxState(kClip);
  if (clipOn.differs) clipOn.value = kMixedByte;
  ShowBox(kSelectedOnly, selectedOnly.differs, selectedOnly.value);
  selectedOnlyShown = BoxState(kSelectedOnly);
  if (selectedOnly.differs) selectedOnly.value = 1;

  for (std::int32_t id : {kWeight, kWeightLabel, kColor, kPatternLabel, kPattern})
    owner->EnableControl(id, viewGenerated ? 0 : 1);
  owner->EnableControl(kCapColor, BoxState(kClip) == 1 ? 1 : 0);
  return true;
}

void zolEntDataEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  zolDialog* owner = GetDialog();
  if (!owner) return;
  if (show) {
    if (!penSeen)
      for (std::int32_t id : {kWeight, kPattern, kStartArrow, kEndArrow, kWeightLabel, kPatternLabel,
                              kStartArrowLabel, kEndArrowLabel})
        owner->ShowControl(id, 0);
    if (!scaleSeen) owner->ShowControl(kScaled, 0);
    owner->EnableControl(kCapColor, BoxState(kClip) == 1 ? 1 : 0);
    if (!surfaceMode)
      for (std::int32_t id : {kSizeMode, kSizeModeLabel, kCapColorLabel, kCapColor, kClip, kSelectedOnly})
        owner->ShowControl(id, 0);
  }
  owner->ShowControl(kSelectedOnly, 0);
}

void zolEntDataEditPage::ChooseOtherColor(std::int32_t id, std::vector<ColorChoice>& list, RGBColor& chosen,
                                          bool& differs, int& current, int firstItem) {
  zolDialog* owner = GetDialog();
  RGBColor pick = differs ? RGBColor{} : chosen;
  const short start = differs ? 0 : -1;
  if (ChooseColorDialog(start, &pick, owner ? owner->GetSysObj() : 0)) {
    chosen = pick;
    differs = false;
    AddColorChoice(list, pick);
    current = FindColorChoice(list, pick) + firstItem;
    FillColorList(id, list, current, firstItem);
    return;
  }
  if (zolBaseListControl* control = List(id)) control->SetSelection(current);
}

void zolEntDataEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  zolDialog* owner = GetDialog();
  switch (controlId) {
    case kColor:
    case kCapColor: {
      if (event->reason != LIST_SELCHANGE) return;
      auto* list = dynamic_cast<zolDropDownControl*>(List(controlId));
      std::int32_t items = 0;
      if (!list || !list->GetCount(&items) || items == 0) return;
      const bool cap = controlId == kCapColor;
      std::vector<ColorChoice>& choices = cap ? capColors : colors;
      Folded<RGBColor>& folded = cap ? capColor : color;
      int& current = cap ? capIndex : colorIndex;
      const int first = cap ? kCapModeItems : 0;
      const int picked = Selection(controlId);
      if (picked == items - 1) {
        ChooseOtherColor(controlId, choices, folded.value, folded.differs, current, first);
      } else if (picked >= 0 && picked < first) {
        current = picked;
      } else if (picked >= first && picked - first < static_cast<int>(choices.size())) {
        folded.value = choices[static_cast<std::size_t>(picked - first)].color;
        folded.differs = false;
        current = picked;
      }
      event->handled = 1;
      return;
    }
    case kLocked:
    case kScaled:
    case kSelectedOnly:
    case kClip: {
      if (event->reason != CHK_CLICKED) return;
      // The user can only tick or clear a box.
      zolCheckBtnControl* box = Box(controlId);
      if (box && box->IsIndeterminate()) box->Uncheck();
      event->handled = 1;
      if (controlId != kClip || !owner) return;
      const bool ticked = BoxState(kClip) == 1;
      owner->EnableControl(kCapColor, ticked ? 1 : 0);
      zolBaseListControl* sizes = List(kSizeMode);
      const int shown = Selection(kSizeMode);
      if (sizes && ticked && shown == 0) sizes->SetSelection(1);
      if (sizes && !ticked && shown == 1) sizes->SetSelection(0);
      return;
    }
    case kSizeMode:
      if (event->reason == LIST_SELCHANGE) event->handled = 1;
      return;
    default:
      return;
  }
}

void zolEntDataEditPage::FillLayers(std::uint16_t parent, int depth) {
  zolBaseListControl* list = List(kLayer);
  if (!list || !gLayers) return;
  for (LayerId id = gLayers->FirstLayer(kLayerWalk, false, parent); id != kNoLayer;
       id = gLayers->NextLayer(id, kLayerWalk, false, parent)) {
    const char* layerName = gLayers->GetLayerName(id, nullptr, 0);
    const std::string text = std::string(static_cast<std::size_t>(depth) * 3, ' ') + (layerName ? layerName : "");
    list->AddItem(text.c_str(), static_cast<std::int32_t>(id));
    if (depth < 64) FillLayers(id, depth + 1);
  }
}

void zolEntDataEditPage::RefreshLists() {
  zolBaseListControl* list = List(kLayer);
  if (!list || !gLayers) return;
  std::int32_t kept = kMixedLayer, at = -1;
  if (!list->GetSelectedData(&kept, &at)) kept = kMixedLayer;
  list->ClearAll();
  FillLayers(kRootLayer, 0);
  if (kept == 0 || kept == kMixedLayer || !list->FindItemData(kept, &at)) list->SetSelection(-1);
}

void zolEntDataEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  RefreshLists();
  penSeen = scaleSeen = false;
  name.differs = level.differs = points.differs = pattern.differs = startArrow.differs = endArrow.differs = false;
  color.differs = weight.differs = layer.differs = false;
  locked = {};
  followsScale = {};
  surfaceMode = 0;
  viewGenerated = 0;
}

void zolEntDataEditPage::AddLinePatternItem(const char* text) {
  auto* list = dynamic_cast<zolDropDownControl*>(List(kPattern));
  if (!list || !text) return;
  std::int32_t count = 0;
  list->GetCount(&count);
  list->AddItem(text, count);
}

void zolEntDataEditPage::ApplyChanges() {
  zolDialog* owner = GetDialog();
  if (!owner) return;
  // What the user changed, each read against what FillControls showed.
  char typed[kNameChars + 1] = {};
  owner->GetControlText(kName, typed, sizeof typed);
  const std::string newName = CutText(typed, kNameChars);
  // Letter case counts: a name retyped in other case is a new name.
  const bool nameChanged = !newName.empty() && newName != name.value;
  const int levelItem = Selection(kLevel);
  const bool levelChanged = levelItem >= 0 && levelItem != levelShown;
  const int pointsItem = Selection(kPoints);
  const bool pointsChanged = pointsItem >= 0 && pointsItem != pointsShown;
  bool weightChanged = false, patternChanged = false, startChanged = false, endChanged = false;
  float newWeight = 0;
  int patternItem = -1, startItem = -1, endItem = -1;
  if (penSeen) {
    const int w = Selection(kWeight);
    if (w >= 0 && w < static_cast<int>(weights.size())) {
      newWeight = weights[static_cast<std::size_t>(w)].weight;
      weightChanged = std::fabs(newWeight - weight.value) >= 0.0001f;
    }
    patternItem = Selection(kPattern);
    patternChanged = patternItem >= 0 && patternItem != pattern.value;
    startItem = Selection(kStartArrow);
    startChanged = startItem >= 0 && startItem != startArrow.value;
    endItem = Selection(kEndArrow);
    endChanged = endItem >= 0 && endItem != endArrow.value;
  }
  std::int32_t layerData = kMixedLayer, layerAt = -1;
  zolBaseListControl* layers = List(kLayer);
  const bool layerChanged =
      layers && layers->GetSelectedData(&layerData, &layerAt) && layerData != static_cast<std::int32_t>(layer.value);
  const bool colorChanged =
      colorIndex != colorIndexFilled && colorIndex >= 0 && colorIndex < static_cast<int>(colors.size());
  const RGBColor newColor = colorChanged ? colors[static_cast<std::size_t>(colorIndex)].color : RGBColor{};
  const int lockedState = BoxState(kLocked);
  const bool lockedChanged = lockedState >= 0 && lockedState != lockedShown;
  const int scaledState = BoxState(kScaled);
  const bool scaledChanged = scaleSeen && scaledState >= 0 && scaledState != scaledShown;
  bool sizeChanged = false, clipChanged = false, selectedOnlyChanged = false, capChanged = false;
  int sizeItem = -1, clipState = -1, selectedOnlyState = -1;
  RGBColor newCap{};
  if (surfaceMode) {
    sizeItem = Selection(kSizeMode);
    sizeChanged = sizeItem >= 0 && sizeItem != sizeModeShown;
    // An indeterminate box keeps each plane's own flag.
    clipState = BoxState(kClip);
    clipChanged = clipState >= 0 && clipState != clipShown;
    selectedOnlyState = BoxState(kSelectedOnly);
    selectedOnlyChanged = selectedOnlyState >= 0 && selectedOnlyState != selectedOnlyShown;
    capChanged = capIndex != capIndexFilled;
    if (capChanged && capIndex >= kCapModeItems && capIndex - kCapModeItems < static_cast<int>(capColors.size()))
      newCap = capColors[static_cast<std::size_t>(capIndex - kCapModeItems)].color;
  }
  if (!nameChanged && !levelChanged && !pointsChanged && !weightChanged && !patternChanged && !startChanged &&
      !endChanged && !layerChanged && !colorChanged && !lockedChanged && !scaledChanged && !sizeChanged &&
      !clipChanged && !selectedOnlyChanged && !capChanged)
    return;

  const EntEditShellHooks& hooks = GetEntEditShellHooks();
  const double drawingScale = GetDrawingScale(nullptr);
  RedrawBracket(1);
  for (EntData* e : Entities()) {
    if (globals) Window::SetDrawPort(globals->CurDrawWindow, 0);
    e->Draw(4);
    e->UndoAction(2, 0);
    EntHeader& h = e->Header;
    bool rebuild = false, extents = false, rescaled = false;
    if (nameChanged) {
      if (hooks.renameDimensionVariable) hooks.renameDimensionVariable(e, newName.c_str());
      RecordNameForUndo(e);
      e->SetName(newName.c_str());
    }
    if (SurfClass* plane = surfaceMode ? PlaneOf(e) : nullptr) {
      if (sizeChanged) plane->SetSizeMode(sizeItem);
      if (clipChanged) {
        plane->ClipOn = static_cast<std::uint8_t>(clipState);
        if (clipState) h.DisplayFlags |= kShowPointsBit;
      }
      if (selectedOnlyChanged) plane->SelectedOnly = static_cast<std::uint8_t>(selectedOnlyState);
      if ((capChanged || colorChanged) && capIndex >= 0) plane->SetCapColorMode(capIndex, capChanged ? newCap : plane->CapColor);
    }
    if (levelChanged) {
      e->SetDisplayLevel(static_cast<short>(EditLevelOfItem(levelItem)));
      if (h.Kind == EntKind::kPolygon) rebuild = true;
    }
    if (pointsChanged) {
      if (pointsItem)
        h.DisplayFlags |= kShowPointsBit;
      else
        h.DisplayFlags &= static_cast<std::uint8_t>(~kShowPointsBit);
      if (hooks.addSnapCandidate) hooks.addSnapCandidate(e);
      extents = true;
    }
    if ((weightChanged || patternChanged || startChanged || endChanged) && HasLinePen(e)) {
      if (weightChanged) {
        h.Pen.SetWeight(newWeight);
        rebuild = true;
      }
      if (patternChanged) h.Pen.SetPattern(static_cast<std::uint8_t>(patternItem));
      if (startChanged) {
        const std::uint8_t v = ArrowEndValueOfItem(startItem);
        h.Pen.SetValue2(v);
        h.Pen.SetFlag2(v != 4);
      }
      if (endChanged) {
        const std::uint8_t v = ArrowEndValueOfItem(endItem);
        h.Pen.SetValue3(v);
        h.Pen.SetFlag3(v != 4);
      }
    }
    if (layerChanged && h.LayerId != static_cast<std::int16_t>(layerData))
      e->SetLayer(static_cast<short>(layerData), e);
    if (colorChanged) {
      if (h.Kind == EntKind::kGroup)
        if (auto* group = dynamic_cast<GroupClass*>(e))
          for (EntData* member : group->LiveMembers()) member->UndoAction(2, 0);
      EntApi::SetColor(e, newColor);
    }
    if (lockedChanged) h.Locked = static_cast<std::uint8_t>(lockedState);
    if (scaledChanged && ScalesWithDrawing(e) && FollowsDrawingScale(e) != (scaledState == 1)) {
      // The header keeps the opposite bit: set while the entity keeps its size.
      if (scaledState == 1) {
        rescaled = FollowDrawingScale(e, drawingScale, true);
        h.ClearBits(EntBits::kNotSheetScaled);
      } else {
        h.SetBits(EntBits::kNotSheetScaled);
        rescaled = FollowDrawingScale(e, drawingScale, false);
      }
    }
    if (rescaled) {
      LINK_MarkOutOfDate(1, e);
    } else {
      if (rebuild) e->BuildDisplayPoints(1, 0, 0);
      if (extents) e->ComputeExtents(17);
    }
  }
  RedrawBracket(2);
  if (layerChanged) DesignExplorerNotify(0);
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
}
