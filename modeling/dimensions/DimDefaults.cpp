/*
 * Builds the default dimension style and keeps dimensions in step with the document's unit.
 * Loading layers its sources: built-in values, the first standard, the stored keys, then sizes for
 * metric units, each step able to override the one before. A unit change relabels the text size
 * menu, then handles measured dimensions and driving ones in separate passes, since a driving one
 * holds a typed value that has to be converted. The results live in globals that dimension
 * creation reads, and the hooks let menus and equations refresh.
 */
#include "dimensions/DimDefaults.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/FileTables.h"
#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/misc/FontTable.h"
#include "dimensions/DimNumberFormat.h"
#include "dimensions/DimStdDefs.h"
#include "dimensions/DimenClass.h"
#include "preferences/ColorPrefs.h"

DimStyle DefaultDimStyle;
AngularDimDefaultValues AngularDimDefaults;
DimDefaultTexts gDimDefaultTexts;
double gDefaultBalloonSize = 0.5;
double gDefaultCenterMarkSize = 1.5;

namespace {

constexpr FolderID kEnvironFolder = 2;
constexpr FileID kPrefsFile = 0;
constexpr const char* kDimDefaultsDimensionLayerName = "Dimension";
constexpr const char* kSection = kDimDefaultsSection;
constexpr short kTextSizeMenu = 179;
constexpr short kFirstMetricSizeItem = 11;
constexpr std::uint32_t kInchSizeTexts = 1938;
constexpr unsigned char kAngularSubtype = 83;
constexpr unsigned char kLengthSubtype = 105;
constexpr unsigned char kDimDefaultsDiameterSubtype = 94, kDiameterOutSubtype = 95;
constexpr int kNameSize = 64;  // 63 characters and the terminator

// Highest values the stored keys may hold; lower ones are clamped to the
// least the field takes.
constexpr int kMostPrecision = 7;       // decimals 0-6, fraction codes 0-7
constexpr int kMostToleranceType = 13;
constexpr int kMostPlacement = 4;       // "Horizontal" to "Under"
constexpr int kMostArrowType = 11;  // the arrow menu's eleven heads, datum and cross included
constexpr int kMostAnglePrecision = 6;
constexpr double kLeastTextHeight = 1e-4, kMostLength = 1000.0;

DimDefaultsHooks gDimDefaultsHooks;
// -1 matches neither state, so the first call always labels the menu.
int gLastMetricState = -1;

void Run(void (*hook)()) {
  if (hook) hook();
}

std::int16_t ReadClamped(const IniFile& prefs, const char* key, std::int16_t current, int least, int most) {
  const std::uint32_t stored = prefs.GetUINT32(kSection, key, static_cast<std::uint32_t>(std::max<int>(current, 0)));
  // Clamped in 64 bits, so a huge unsigned value ends at the upper limit and does not wrap to a
  // negative number. A stored arrow type of 50 becomes 11.
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(stored, least, most));
}

double ReadLength(const IniFile& prefs, const char* key, double current, double least) {
  const double stored = prefs.GetDFLOAT(kSection, key, current);
  // Checked before the clamp, which cannot handle a NaN. An infinite value also falls back to the
  // current one and is not cut to the maximum.
  if (!std::isfinite(stored)) return current;
  return std::clamp(stored, least, kMostLength);
}

LayerId FindOrMakeDimensionLayer() {
  if (!gLayers) return kNoLayer;
  LayerId id = gLayers->FindLayerByName(kDimDefaultsDimensionLayerName, true, kNoLayer);
  if (id == kNoLayer) id = gLayers->CreateLayer(kDimDefaultsDimensionLayerName, kRootLayer, false);
  // If no layer can be made, the current one is stored as the dimension layer, so new dimensions
  // still have a place to go.
  if (id == kNoLayer) id = gLayers->CurrentLayerId();
  gLayers->SetDimensionLayer(id);
  return id;
}

// Each key falls back on the value already in the style, so a missing key changes nothing. That
// makes the order matter: the standard is applied before the keys for sizes, decimals, arrows and
// witness lines, which can then override it.
void ReadStoredKeys(const IniFile& prefs) {
  DimStyle& s = DefaultDimStyle;
  Pen* pen = globals ? &globals->DimensionPen : nullptr;
  if (pen) {
    RGBColor color = gColorPrefs ? *gColorPrefs->GetForegroundColor() : RGBColor{};
    prefs.GetRGB(kSection, "DimColor", &color.r, &color.g, &color.b);
    pen->SetColor(color);
  }
  char name[kNameSize] = {};
  if (prefs.GetString(kSection, "DimFontType", "", name, sizeof name) > 0) s.FontName = FontTable::IdOfName(name);
  if (const DimStdDefs* list = DimStdDefs::Current();
      list && prefs.GetString(kSection, "DimStandard", "", name, sizeof name) > 0)
    if (const DimStdEntry* entry = list->FindByName(name)) list->ApplyStandard(s, entry->Code(), true);
  s.FontHeight = ReadLength(prefs, "DimFontHeight", s.FontHeight, kLeastTextHeight);
  s.TextPlacement = static_cast<std::uint8_t>(ReadClamped(prefs, "DimTextPlacement", s.TextPlacement, 1, kMostPlacement));
  if (pen) {
    const float weight = prefs.GetDFLOAT(kSection, "DimWeight", pen->GetWeight());
    if (std::isfinite(weight)) pen->SetWeight(std::clamp(weight, 0.0f, static_cast<float>(kMostLength)));
  }
  const std::int16_t style = prefs.GetINT32(kSection, "DimFontStyle", static_cast<std::int16_t>(s.FontStyle));
  // The style is kept in one byte; clamping stops a larger stored number from wrapping.
  s.FontStyle = static_cast<std::uint8_t>(std::clamp<int>(style, 0, 255));
  s.DecimalPlaces = ReadClamped(prefs, "DimLinearNumDec", s.DecimalPlaces, 0, kMostPrecision);
  s.ToleranceType = ReadClamped(prefs, "DimLinearTextTol", s.ToleranceType, 1, kMostToleranceType);
  s.ToleranceDecimalPlaces = ReadClamped(prefs, "DimLinearTol", s.ToleranceDecimalPlaces, 0, kMostPrecision);
  AngularDimDefaultValues& a = AngularDimDefaults;
  a.DecimalPlaces = ReadClamped(prefs, "DimAngularNumDec", a.DecimalPlaces, 0, kMostAnglePrecision);
  a.ToleranceType = ReadClamped(prefs, "DimAngularTextTol", a.ToleranceType, 1, kMostToleranceType);
  s.ArrowType = ReadClamped(prefs, "DimArrowType", s.ArrowType, 0, kMostArrowType);
  s.ArrowLength = ReadLength(prefs, "DimArrowLength", s.ArrowLength, 0);
  s.ArrowHeight = ReadLength(prefs, "DimArrowHeight", s.ArrowHeight, 0);
  s.WitnessStart = prefs.GetBool(kSection, "DimWitnessStart", s.WitnessStart != 0) ? 1 : 0;
  s.WitnessEnd = prefs.GetBool(kSection, "DimWitnessEnd", s.WitnessEnd != 0) ? 1 : 0;
}

// Metric units take round metric sizes and tolerances of a hundredth of a
// millimetre; the lower deviation stays below the value unless the
// tolerance type puts both limits above it.
void ApplyMetricSizes() {
  const LengthUnit unit = CurrentUnitPrefs().UnitType;
  // Other units, metres included, keep the sizes and tolerances already set.
  if (unit != kUnitMillimetre && unit != kUnitCentimetre) return;
  // The factor makes both units give the same lengths: 10 mm or 1 cm is 0.3937 inch, and the
  // tolerance 0.01 mm or 0.001 cm is about 0.00039 inch.
  const double f = unit == kUnitMillimetre ? 1.0 : 0.1;
  gDefaultBalloonSize = gDefaultCenterMarkSize = UnitToInches(10 * f, unit);
  const double tolerance = UnitToInches(0.01 * f, unit);
  DefaultDimStyle.UpperTolerance = tolerance;
  DefaultDimStyle.LowerTolerance = DefaultDimStyle.ToleranceType == 4 ? tolerance : -tolerance;
}

void RelabelTextSizeMenu() {
  const int metric = IsMetricUnit(GetDocumentUnit()) ? 1 : 0;
  // Only a change between metric and other units matters; going from millimetres to centimetres
  // leaves the labels alone.
  if (metric == gLastMetricState) return;
  gLastMetricState = metric;
  static constexpr const char* kMetricSizes[] = {"3.5 mm", "5.0", "7.0", "10.0", "15.0"};
  for (short i = 0; i < 5; ++i) {
    const short item = static_cast<short>(kFirstMetricSizeItem + i);
    // The items 11 to 15 pair with the five metric sizes or with the language texts 1938 to 1942.
    const std::string text = MenuTextWithMnemonic(metric ? std::string(kMetricSizes[i]) : LanguageText(kInchSizeTexts + i));
    MenuSetItemText(kTextSizeMenu, item, text.c_str());
  }
}

DimenClass* AsDimension(EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kDimension || entity->Header.Deleted) return nullptr;
  return dynamic_cast<DimenClass*>(entity);
}

bool IsDriving(const DimenClass& d) { return (d.Style.DimFlags & DimFlag::kDriving) != 0; }

void SetDimensionsToDocumentUnit() {
  if (!gEntList) return;
  const LengthUnit unit = GetDocumentUnit();
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    DimenClass* d = AsDimension(e->GetEnt());
    // Driving dimensions are left to RetextDrivingDimensions, and an angle has no length unit to
    // change.
    if (!d || IsDriving(*d) || d->Header.SubType == kAngularSubtype) continue;
    const bool visible = d->IsVisible();
    // Drawn before the unit changes, while the dimension still has its old shape.
    if (visible) d->Draw(0);
    if (d->GetUnit(false) != unit) {
      d->Style.Unit = unit;
      if (d->Header.SubType == kLengthSubtype) {
        d->Regenerate();
      } else {
        // The measured curves are not asked to follow: only the text changes.
        LinkRecord* links = d->Links;
        // The link list is only set aside, not freed. It must be put back after Regenerate;
        // leaving between the two lines would lose the dimension's links.
        d->Links = nullptr;
        d->Regenerate();
        d->Links = links;
      }
    }
    if (visible) d->Draw(1);
  }
}

}  // namespace

void SetDimDefaultsHooks(const DimDefaultsHooks& hooks) { gDimDefaultsHooks = hooks; }

void LoadDimensionDefaults() {
  const std::string path = FILE_GetFilePath(kEnvironFolder, kPrefsFile);
  // Without a path the pointer stays null and the built-in defaults are loaded.
  const std::unique_ptr<IniFile> prefs = path.empty() ? nullptr : std::make_unique<IniFile>(path, false);
  LoadDimensionDefaultsFrom(prefs.get());
}

void LoadDimensionDefaultsFrom(const IniFile* prefs) {
  gDimDefaultTexts = DimDefaultTexts{};
  gDefaultBalloonSize = 0.5;
  gDefaultCenterMarkSize = 1.5;
  // Read ahead of the other keys because InitStdStyle needs the tolerance type. ReadStoredKeys
  // reads it again and limits it to the valid range.
  const int linearType = prefs ? prefs->GetINT32(kSection, "DimLinearTextTol", 1) : 1;
  InitStdStyle(DefaultDimStyle, 3, linearType);
  ApplyDimStandard(DefaultDimStyle, 1, false);
  // Copied before the stored keys are read, so the angular keys fall back on the standard's values
  // and not on the user's linear settings.
  AngularDimDefaults = {DefaultDimStyle.DecimalPlaces, DefaultDimStyle.ToleranceType,
                        DefaultDimStyle.ToleranceDecimalPlaces};
  DefaultDimStyle.Unit = GetDocumentUnit();
  FindOrMakeDimensionLayer();
  if (prefs) ReadStoredKeys(*prefs);
  if (globals) {
    // Follows the stored keys, which may have changed the arrow's length and height.
    globals->DimensionPen.SetArrowLength(static_cast<float>(DefaultDimStyle.ArrowLength));
    globals->DimensionPen.SetArrowWidth(static_cast<float>(DefaultDimStyle.ArrowHeight));
  }
  DimensionUnitsChanged();
  // Needs the final tolerance type, which decides the sign of the lower tolerance, so it cannot
  // run before the keys are read.
  ApplyMetricSizes();
  DefaultDimStyle.AltLayout = 0;
}

void DimensionUnitsChanged() {
  RelabelTextSizeMenu();
  Run(gDimDefaultsHooks.refreshWeightMenu);
  Run(gDimDefaultsHooks.refreshDimensionMenu);
  // The two passes split the dimensions by the driving flag, so none is converted twice.
  SetDimensionsToDocumentUnit();
  RetextDrivingDimensions(nullptr);
  DefaultDimStyle.Unit = GetDocumentUnit();
}

void RetextDrivingDimensions(EntData* after) {
  if (!gEntList) return;
  const LengthUnit unit = GetDocumentUnit();
  EntListElement* e = gEntList->Head();
  // Starts behind the given entity. If that entity is not in the list, no dimension is changed,
  // though the equations are still refreshed.
  if (after) {
    while (e && e->GetEnt() != after) e = e->Next();
    if (e) e = e->Next();
  }
  for (; e; e = e->Next()) {
    DimenClass* d = AsDimension(e->GetEnt());
    // Dimensions already in the document unit are skipped, so a second call does not convert their
    // values again.
    if (!d || !IsDriving(*d) || d->Header.SubType == kAngularSubtype || d->GetUnit(false) == unit) continue;
    const bool visible = d->IsVisible();
    if (visible) d->Draw(5);
    const std::uint8_t linkUpdate = globals ? globals->LinkUpdateEnabled : 1;
    // Link updates are off while the text is replaced and the dimension regenerated, and the
    // earlier setting is restored below. An early exit in between would leave them off.
    if (globals) globals->LinkUpdateEnabled = 0;
    const int s = d->Header.SubType;
    const bool halve = s != kDimDefaultsDiameterSubtype && s != kDiameterOutSubtype;
    // The typed value was read in the document unit; it was typed in the
    // dimension's own.
    const double read = GetDrivingValue(d, nullptr, halve);
    const LengthUnit own = d->GetUnit(true);
    // Say the document is now in millimetres and the dimension was typed in inches. A typed 2 is
    // read as 2 mm, or 0.0787 inch; InchesToUnit gives back the 2, and UnitToInches in the
    // dimension's own unit makes it 2 inches, which is 50.8 mm. The own unit has to be fetched
    // before Style.Unit is overwritten.
    const double value = UnitToInches(InchesToUnit(read, unit), own);
    d->Style.Unit = unit;
    const std::string text = FormatDimNumber(unit, false, value, DimNumberKind::kLength, d->Style.DecimalPlaces,
                                             d->Style.DimLeadingZeros != 0, d->Style.DimTrailingZeros != 0);
    // Saved around SetText so that the new wording does not change whether the value counts as
    // measured.
    const std::uint8_t measured = d->Style.ValueIsMeasured;
    d->SetText(text.c_str());
    d->Style.ValueIsMeasured = measured;
    d->Regenerate();
    if (globals) globals->LinkUpdateEnabled = linkUpdate;
    if (visible) d->Draw(5);
  }
  Run(gDimDefaultsHooks.refreshEquations);
}

// Stored keys override the standard when the defaults are loaded, so the ones the standard governs
// are deleted here; otherwise the old settings would return at the next load. Without prefs only
// the style in memory changes.
void ChooseDefaultStandard(const DimStdEntry& standard, IniFile* prefs) {
  ApplyDimStandard(DefaultDimStyle, standard.Code(), true);
  if (!prefs) return;
  static constexpr const char* kAlwaysSet[] = {"DimTextPlacement", "DimLinearTextTol", "DimArrowType",
                                               "DimArrowLength", "DimArrowHeight"};
  static constexpr const char* kSetFromSix[] = {"DimLinearNumDec", "DimLinearTol",  "DimWitnessStart",
                                                "DimWitnessEnd",   "DimFontType",   "DimFontStyle",
                                                "DimFontHeight"};
  for (const char* key : kAlwaysSet) prefs->DeleteEntry(kSection, key);
  // For codes below 6 the user's stored decimals, witness lines and font settings remain and still
  // override the standard.
  if (standard.Code() >= 6)
    for (const char* key : kSetFromSix) prefs->DeleteEntry(kSection, key);
  // The name is stored, not the code, because loading looks the standard up by name.
  prefs->SetString(kSection, "DimStandard", standard.Name().c_str());
}
