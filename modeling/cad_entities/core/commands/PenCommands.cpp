/*
 * Carries out the pen and fill menu commands. PenMenuCommand passes a menu item to its command,
 * which typically takes one of two paths: a suitable selection is changed inside one undo group,
 * otherwise the default pen or fill is changed, the menus are updated and the value goes to the
 * preferences file. InitPenPalettes reads those preferences back and rejects values out of range.
 * Dialogs are reached through gSeams, which InstallPenHooks fills except for hatching; a command
 * whose dialog is not set logs that and changes nothing by it.
 */
#include "cad_entities/core/commands/PenCommands.h"

#include <cmath>
#include <string>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "base/UnitLabels.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/core/commands/FaceColors.h"
#include "cad_entities/core/commands/LinePatternCommand.h"
#include "cad_entities/core/commands/PenMenuMarks.h"
#include "cad_entities/core/commands/PenTargets.h"
#include "cad_entities/core/commands/PolygonFill.h"
#include "dialogs/zolArrowSizeDlgC.h"
#include "dialogs/zolFontSizeDlgC.h"
#include "dialogs/zolPenStylesDlgC.h"
#include "drafting/PolyClass.h"
#include "display/view/ColorPalette.h"
#include "drafting/PenWeights.h"
#include "misc/SelectSet.h"
#include "preferences/ColorPrefs.h"
#include "preferences/PrefsMgr.h"
#include "ui/commands/PopUpClass.h"
#include "undo/UndoManager.h"

namespace {

constexpr const char* kPenSection = "DefaultPen";
constexpr const char* kFillSection = "DefaultFill";
constexpr int kUnknownBeeps = 4;
constexpr std::uint32_t kTextStyleGroup = 5168;
constexpr std::uint32_t kTextRemoveStyleGroup = 6817;
constexpr std::uint32_t kTextWeightGroup = 938;
constexpr std::uint32_t kTextPatternGroup = 939;
constexpr std::uint32_t kTextStartArrowGroup = 932;
constexpr std::uint32_t kTextEndArrowGroup = 933;
constexpr std::uint32_t kTextArrowSizeGroup = 934;
constexpr std::uint32_t kTextArrowSizePrefix = 3543;
constexpr std::uint32_t kTextArrowStyleGroup = 940;
constexpr std::uint32_t kTextColorGroup = 937;
constexpr std::uint32_t kTextLayerColor = 935;
constexpr std::uint32_t kTextLayerColorTitle = 936;
constexpr std::uint32_t kTextWeightOfSelection = 3537;
constexpr std::uint32_t kTextDefaultWeight = 3538;
constexpr std::uint32_t kTextFillColorGroup = 941;
constexpr std::uint32_t kTextFillPatternGroup = 942;
constexpr int kUndoPolygonFill = 6;
constexpr int kArrowStyles = 11;

// Any member may be empty, so the commands test it before the call.
PenDialogSeams gSeams;

Pen* DefaultPen() { return globals ? &globals->DefaultPen : nullptr; }

void Unknown() { BeepTimes(kUnknownBeeps); }

void NotAvailable(const char* what) { Log::Warning(std::string(what) + " is not available yet"); }

// Calls f for every member of the group that is not hidden.
template <class F>
void ForEachShownMember(EntData* group, F f) {
  // Only the group's own links are followed; members of a nested group are reached when the
  // callback recurses. Deleted members are passed over as well as hidden ones.
  for (LinkRecord* r = group->Links; r; r = r->next)
    if (r->kind == LINK_GROUP && r->direction == LinkDirection::kToParent && r->other && r->other->Header.Shown &&
        !r->other->Header.Deleted)
      f(r->other);
}

// Has to reach the same members as ApplyGroupWeight and run before it, because a member's scaled
// weight can only be undone from its own record.
void RecordMembersForUndo(UndoManager* undo, EntData* group) {
  ForEachShownMember(group, [undo](EntData* m) {
    undo->RecordChange(m);
    if (m->Header.Kind == EntKind::kGroup) RecordMembersForUndo(undo, m);
  });
}

// The group's own weight becomes w; its members' weights are scaled by w,
// nested groups in turn.
void ApplyGroupWeight(EntData* group, float w) {
  // With w = 2 the group's weight becomes 2 whatever it was, a member of weight 0.5 becomes 1, and
  // a nested group gets 2 and doubles its own members in the same way.
  group->Header.Pen.SetWeight(w);
  ForEachShownMember(group, [w](EntData* m) {
    if (m->Header.Kind == EntKind::kGroup)
      ApplyGroupWeight(m, w);
    else
      m->Header.Pen.SetWeight(m->Header.Pen.GetWeight() * w);
  });
}

// Changes every shown, selected entity that passes the filter, in one undo
// group: each is recorded (a group with its shown members when the change
// reaches them), erased, changed and drawn again.
template <class Filter, class Change>
void ChangeTargets(std::uint32_t groupText, Filter filter, Change change, bool withMembers = false) {
  // The callers have tested gEntList, which is used here without a check.
  UndoManager* undo = gUndo;
  const bool grouped = undo && undo->BeginGroup(LanguageText(groupText).c_str(), 1);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!IsShownSelected(x) || !filter(x)) continue;
    if (grouped) undo->RecordChange(x);
    if (grouped && withMembers && x->Header.Kind == EntKind::kGroup) RecordMembersForUndo(undo, x);
    x->Draw(0);
    change(x);
    x->Draw(1);
  }
  if (grouped) undo->CloseGroup();
  RefreshPenPalettes(1);
}

// Changes the fill of every shown, selected polygon in one undo group; the
// polygon's own data is recorded with its header.
template <class Change>
void ChangeFills(std::uint32_t groupText, Change change) {
  UndoManager* undo = gUndo;
  const bool grouped = undo && undo->BeginGroup(LanguageText(groupText).c_str(), 1);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    auto* polygon = dynamic_cast<PolyClass*>(e->GetEnt());
    if (!polygon || !IsShownSelected(polygon) || !IsPolygonEntity(polygon)) continue;
    if (grouped) polygon->UndoAction(kUndoPolygonFill, 0);
    polygon->Draw(0);
    change(polygon);
    polygon->Draw(1);
  }
  if (grouped) undo->CloseGroup();
  RefreshPenPalettes(1);
}

bool Any(const EntData*) { return true; }
bool Curves(const EntData* x) { return IsCurveEntity(x) != 0; }

// The preferences file, written back when the handle goes.
IniFile Prefs() { return IniFile(PreferencesFilePath()); }

void WritePenFloat(const char* key, float value) {
  IniFile file(PreferencesFilePath());
  file.SetDFLOAT(kPenSection, key, value);
}

void WritePenColor(IniFile& file, RGBColor c) { file.SetRGB(kPenSection, "PenColor", c.r, c.g, c.b); }

// Values a pen cannot take keep the current one, with a log line.
float ReadFloat(IniFile& file, const char* key, float current, bool (*sane)(float)) {
  bool usedDefault = false;
  const float v = file.GetDFLOAT(kPenSection, key, current, &usedDefault);
  // An unset key skips the range test, since the value is then the pen's own and did not come from
  // the file.
  if (!usedDefault && !sane(v)) {
    Log::Warning(std::string("Preference ") + kPenSection + " " + key + " is out of range; it is not used");
    return current;
  }
  // A default used although the key has text means that the text could not be read as a number; a
  // key that is simply not set is not logged.
  if (usedDefault && !file.GetString(kPenSection, key).empty())
    Log::Warning(std::string("Preference ") + kPenSection + " " + key + " is not a number; it is not used");
  return v;
}

unsigned ReadUnsigned(IniFile& file, const char* section, const char* key, unsigned current, unsigned most) {
  if (file.GetString(section, key).empty()) return current;  // not set: nothing to report
  bool parsed = true, usedDefault = false;
  const std::uint32_t v = file.GetUINT32(section, key, static_cast<std::uint32_t>(current), &parsed, &usedDefault);
  // The upper limit lets callers cast the result to a byte: a PenPattern of 300 against a limit of
  // 255 is logged and the current pattern is kept.
  if (parsed && !usedDefault && v <= most) return v;
  Log::Warning(std::string("Preference ") + section + " " + key + " is not a number from 0 to " +
               std::to_string(most) + "; it is not used");
  return current;
}

bool ReadColor(IniFile& file, const char* section, const char* key, RGBColor* color) {
  if (file.GetRGB(section, key, &color->r, &color->g, &color->b)) return true;
  if (!file.GetString(section, key).empty())
    Log::Warning(std::string("Preference ") + section + " " + key + " is not a colour; it is not used");
  return false;
}

// Negative weights are allowed because PenWeightCommand stores the entries of the weight menu
// negated.
bool SaneWeight(float w) { return std::isfinite(w) && w >= -1.0f && w <= 100.0f; }
bool SaneScale(float s) { return std::isfinite(s) && s > 0.0f && s <= 1000.0f; }
bool SaneArrow(float a) { return std::isfinite(a) && a >= 0.0f && a <= 1000.0f; }

void DefaultChanged(std::uint32_t part) {
  UpdatePenMenus(DefaultPen(), nullptr, nullptr, part, 0);
}

}  // namespace

// Replaces the whole set and answers the earlier one, so a caller can put it back or, like
// InstallPenHooks, change some members and keep the others.
PenDialogSeams SetPenDialogSeams(const PenDialogSeams& seams) {
  const PenDialogSeams previous = gSeams;
  gSeams = seams;
  return previous;
}

// The order matters. Colour, weight, pattern and scale are all read before any is set, because a
// style is looked up from the four together. The fill is read after the pen so that it can inherit
// its colour, and the menus and the current layer's pen come last, when the default pen is
// complete. Each pen value except the colour falls back on what the pen already holds.
void InitPenPalettes() {
  Pen* pen = DefaultPen();
  if (!pen) return;
  IniFile file = Prefs();
  const auto pattern = static_cast<std::uint8_t>(ReadUnsigned(file, kPenSection, "PenPattern", pen->GetPattern(), 255));
  const float scale = ReadFloat(file, "PenPatScale", pen->GetWidth(), SaneScale);
  const float weight = ReadFloat(file, "PenWeight", pen->GetWeight(), SaneWeight);
  RGBColor color;
  if (!ReadColor(file, kPenSection, "PenColor", &color))
    color = gColorPrefs ? *gColorPrefs->GetForegroundColor() : RGBColor{};
  const int style = gPenStyles ? gPenStyles->FindMatching(color, weight, pattern, scale) : 0;
  // Style numbers start at 1, so 0 means that no style has these values and they are set one by
  // one.
  if (style) {
    pen->SetStyle(nullptr, style);
  } else {
    pen->SetPattern(pattern);
    // The pen's width holds the scale of the line pattern; the line's thickness is the weight.
    pen->SetWidth(scale);
    pen->SetWeight(weight);
    globals->SetDefaultPenColor(color);
  }
  LoadPenWeights(file);
  // Value2 and Flag2 are the start arrow's style and visibility, Value3 and Flag3 those of the end
  // arrow.
  pen->SetValue2(static_cast<std::uint8_t>(
      ReadUnsigned(file, kPenSection, "PenArrowStartStyle", pen->GetValue2(), kArrowStyles)));
  pen->SetFlag2(file.GetBool(kPenSection, "PenArrowStartShow", pen->GetFlag2()));
  pen->SetValue3(static_cast<std::uint8_t>(
      ReadUnsigned(file, kPenSection, "PenArrowEndStyle", pen->GetValue3(), kArrowStyles)));
  pen->SetFlag3(file.GetBool(kPenSection, "PenArrowEndShow", pen->GetFlag3()));
  pen->SetArrowLength(ReadFloat(file, "PenArrowLength", static_cast<float>(pen->GetArrowLength()), SaneArrow));
  pen->SetArrowWidth(ReadFloat(file, "PenArrowWidth", static_cast<float>(pen->GetArrowWidth()), SaneArrow));
  // The fill colour follows the pen colour just read unless it has its own.
  ReadColor(file, kFillSection, "FillColor", &color);
  globals->SetDefaultFillColor(color);
  SetDefaultFillPattern(static_cast<std::uint8_t>(ReadUnsigned(file, kFillSection, "FillPattern", 0, 255)));
  UpdatePenMenus(nullptr, nullptr, nullptr, PenPart::kAll, 0);
  ReloadPenWeights();
  UpdateLinePatternMenu();
  if (gLayers) gLayers->SetCurrentLayerPen(*pen);
}

void ReloadPenWeights() {
  {
    // The inner block ends the file handle's life before the menus and palettes are refreshed.
    IniFile file = Prefs();
    LoadPenWeights(file);
  }
  SetPenWeightMenuTexts(kPenWeightMenuId, 1);
  RefreshPenPalettes(1);
}

// The two RedrawBracket calls form a pair around the command. The cases break instead of
// returning, so the closing call is reached; a new case must do the same.
void PenMenuCommand(short menuId, short item) {
  RedrawBracket(1);
  switch (menuId) {
    case kPenMenuId: PenMenuItemCommand(item); break;
    case kFillPatternMenuId: FillPatternCommand(item); break;
    case kPenStyleMenuId: PenStyleCommand(item); break;
    case kPenColorMenuId: PenColorCommand(item); break;
    case kPenWeightMenuId: PenWeightCommand(item); break;
    case kLinePatternMenuId: LinePatternCommand(item); break;
    case kArrowStyleMenuId: ArrowStyleCommand(item); break;
    case kFillColorMenuId: FillColorCommand(item); break;
    case kRemovePenStyleMenuId: RemovePenStyleCommand(item); break;
    case kEditPenStyleMenuId: EditPenStyleCommand(item); break;
    default: Unknown(); break;
  }
  // Done after the switch so that the layer takes the pen as the command has left it.
  if (gLayers)
    if (const Pen* current = GetCurrentPen()) gLayers->SetCurrentLayerPen(*current);
  RedrawBracket(2);
}

void PenMenuItemCommand(short item) {
  switch (item) {
    case 6: ToggleStartArrows(); return;
    case 7: ToggleEndArrows(); return;
    case 8: ArrowSizeCommand(); return;
    case 12:
    case 13:
      if (gSeams.hatch)
        gSeams.hatch(item == 12 ? 0 : 1, 0);
      else
        NotAvailable("Hatching");
      return;
    default: return;
  }
}

// Two runs of items lead to the same styles: items 5 and 15 both give index 0. Items 2 to 4 and 14
// are passed over without a beep.
void PenStyleCommand(short item) {
  if (item == 1) {
    if (gSeams.penStyles)
      gSeams.penStyles(0);
    else
      NotAvailable("The pen styles dialog");
    // The dialog call gives no result, so the menus are updated whether or not a style was
    // changed.
    UpdatePenMenus(nullptr, nullptr, nullptr, PenPart::kAll, 0);
  } else if (item >= 5 && item <= 13) {
    ApplyPenStyle(static_cast<std::uint8_t>(item - 5));
  } else if (item >= 15 && item - 14 <= (gPenStyles ? gPenStyles->GetCount() : 0)) {
    // With 12 styles, item 26 is the last one accepted (26 - 14 = 12) and gives index 11; item 27
    // beeps.
    ApplyPenStyle(static_cast<std::uint8_t>(item - 15));
  } else if (item >= 15) {
    Unknown();
  }
}

void ApplyPenStyle(std::uint8_t index) {
  // The index counts from 0, but pens number their styles from 1 and keep 0 for no style.
  const int style = index + 1;
  if (gEntList && FirstSelectedShownEntity()) {
    ChangeTargets(
        kTextStyleGroup, Any, [style](EntData* x) { x->Header.Pen.SetStyle(x, style); }, true);
    return;
  }
  Pen* pen = DefaultPen();
  if (!pen) return;
  pen->SetStyle(nullptr, style);
  UpdatePenMenus(nullptr, nullptr, nullptr, PenPart::kAll, 0);
  IniFile file = Prefs();
  // The style number itself is not saved. InitPenPalettes finds the style again from the colour,
  // weight, pattern and scale written here, so all four have to be stored together.
  WritePenColor(file, pen->GetColor());
  file.SetDFLOAT(kPenSection, "PenWeight", pen->GetWeight());
  file.SetUINT32(kPenSection, "PenPattern", static_cast<std::uint32_t>(pen->GetPattern()));
  file.SetDFLOAT(kPenSection, "PenPatScale", pen->GetWidth());
}

// Works out the weight first and only then chooses between selection and default pen. A typed
// weight starts from the first selected entity that takes a weight, else from the default pen, and
// the result goes to every suitable selected entity.
void PenWeightCommand(short item) {
  Pen* pen = DefaultPen();
  if (!pen) return;
  float w = pen->GetWeight();
  EntData* target = FirstSelectedWeightEntity();
  if (item >= 1 && item <= PEN_MAX_WTS) {
    // An item without a weight entry is greyed; a stray command for it must
    // not give the weight 0.
    if (!FindPenWeight(item)) return;
    // Entries of the weight menu are stored negated: an entry of 0.5 gives -0.5, while items 10 to
    // 13 give the plain weights 1 to 4.
    w = -GetPenWeightValue(item);
  } else if (item >= 10 && item <= 13) {
    w = static_cast<float>(item - 9);
  } else if (item == 15) {
    if (target) w = target->Header.Pen.GetWeight();
    char unit[64] = {};
    FormatUnitValue(kDocumentUnit, 2, unit, sizeof unit, false);
    const std::string prompt = LanguageText(target ? kTextWeightOfSelection : kTextDefaultWeight);
    double value = w;
    if (!gSeams.askWeight) {
      NotAvailable("The pen weight dialog");
      return;
    }
    if (!gSeams.askWeight(&value, unit, prompt.c_str())) return;
    // Tested before the value is narrowed, so that infinity or a non-number never reaches a pen or
    // the preferences.
    if (!std::isfinite(value)) return;
    w = static_cast<float>(value);
  } else {
    Unknown();
    return;
  }
  if (gEntList && target) {
    ChangeTargets(
        kTextWeightGroup, [](const EntData* x) { return TakesPenWeight(x) != 0; },
        [w](EntData* x) {
          if (x->Header.Kind == EntKind::kGroup)
            ApplyGroupWeight(x, w);
          else
            x->Header.Pen.SetWeight(w);
        },
        true);
    return;
  }
  pen->SetWeight(w);
  DefaultChanged(PenPart::kWeight);
  WritePenFloat("PenWeight", w);
}

void LinePatternCommand(short item) {
  std::uint8_t p = 0;
  if (item >= 1 && item <= 11) {
    // Items 1 to 11 stand for patterns 0 to 10.
    p = static_cast<std::uint8_t>(item - 1);
  } else if (item == 13) {
    // The dialog applies its choice itself. This flag only tells whether the default pen was
    // altered and so has to be saved here.
    bool defaultChanged = false;
    if (!gSeams.linePattern) {
      NotAvailable("The line pattern dialog");
      return;
    }
    if (!gSeams.linePattern(&defaultChanged)) return;
    RefreshPenPalettes(1);
    if (defaultChanged && DefaultPen()) {
      IniFile file = Prefs();
      file.SetUINT32(kPenSection, "PenPattern", static_cast<std::uint32_t>(DefaultPen()->GetPattern()));
      file.SetDFLOAT(kPenSection, "PenPatScale", DefaultPen()->GetWidth());
    }
    return;
  } else {
    Unknown();
    return;
  }
  if (gEntList && FirstSelectedEntity(false)) {
    ChangeTargets(kTextPatternGroup, Any, [p](EntData* x) {
      x->Header.Pen.SetPattern(p);
      // For solids and kernel surfaces a redraw is not enough: their display points are built
      // again for the new pattern.
      if (x->Header.Kind == EntKind::kSolid || x->Header.Kind == EntKind::kKernelSurface) x->BuildDisplayPoints(1, 0, 0);
    });
    return;
  }
  if (Pen* pen = DefaultPen()) {
    pen->SetPattern(p);
    DefaultChanged(PenPart::kPattern);
    IniFile file = Prefs();
    file.SetUINT32(kPenSection, "PenPattern", static_cast<std::uint32_t>(p));
  }
}

// Answers 1 only when the message was shown, which lets the caller stop after the first one. A
// null entity or a layer without a colour of its own gives 0 and no message.
short WarnLayerColor(const EntData* entity) {
  if (!entity || !gLayers || !gLayers->IsLayerColorSet(static_cast<LayerId>(entity->GetLayer()))) return 0;
  ShowMessageBox(kMessageBoxInformation, LanguageText(kTextLayerColor).c_str(),
                 LanguageText(kTextLayerColorTitle).c_str());
  return 1;
}

void PenColorCommand(short item) {
  RGBColor color;
  // Item 10 acts on the palette and names no colour, so it has to be caught before ColorOfMenuItem
  // would reject it.
  if (item == 10) {
    PopUpClass::DoPaletteOp(kPenColorPalette, -1, -1, 3);
    return;
  }
  if (!ColorOfMenuItem(item, &color)) {
    Unknown();
    return;
  }
  if (gEntList && FirstSelectedShownEntity()) {
    bool warned = false;
    // Read once before the walk, so that all entities of one command are treated alike.
    const bool facePicks = IsFacePickMode();
    ChangeTargets(
        kTextColorGroup, Any,
        [&warned, color, facePicks](EntData* x) {
          // Asked again for each entity until one message has appeared, so a selection on several
          // coloured layers warns once.
          if (!warned) warned = WarnLayerColor(x) != 0;
          // The plain entity colour is the fallback for whatever ColorSolidOrFaces does not
          // handle.
          if (!ColorSolidOrFaces(x, color, facePicks)) x->SetColor(color);
        },
        true);
    return;
  }
  if (!globals) return;
  globals->SetDefaultPenColor(color);
  DefaultChanged(PenPart::kColor);
  IniFile file = Prefs();
  WritePenColor(file, color);
}

void FillColorCommand(short item) {
  RGBColor color;
  if (item == 10) {
    PopUpClass::DoPaletteOp(kFillColorPalette, -1, -1, 3);
    return;
  }
  if (!ColorOfMenuItem(item, &color)) {
    Unknown();
    return;
  }
  if (gEntList && PrepareFillTargets()) {
    ChangeFills(kTextFillColorGroup, [color](PolyClass* p) {
      p->SetFillColor(color);
      // A colour on a polygon without fill would not show.
      if (p->FillPattern() == 0) p->SetFillPattern(1);
    });
    return;
  }
  if (!globals) return;
  globals->SetDefaultFillColor(color);
  UpdatePenMenus(nullptr, &color, nullptr, PenPart::kFillColor, 0);
  IniFile file = Prefs();
  file.SetRGB(kFillSection, "FillColor", color.r, color.g, color.b);
}

void FillPatternCommand(short item) {
  if (item == 11) {
    PopUpClass::DoPaletteOp(kFillPatternPaletteId, -1, -1, 3);
    return;
  }
  const int listed = FillPatternOfMenuItem(item);
  // An item that names no pattern gives a negative number; the current default pattern is then
  // applied instead of a beep.
  const auto pattern = static_cast<std::uint8_t>(listed >= 0 ? listed : gDefaultFillPattern);
  if (gEntList && PrepareFillTargets()) {
    ChangeFills(kTextFillPatternGroup, [pattern](PolyClass* p) { p->SetFillPattern(pattern); });
    return;
  }
  SetDefaultFillPattern(pattern);
  UpdatePenMenus(nullptr, nullptr, &pattern, PenPart::kFillPattern, 0);
  IniFile file = Prefs();
  file.SetUINT32(kFillSection, "FillPattern", static_cast<std::uint32_t>(pattern));
}

// One menu serves both ends of a curve, so the start and end styles are set together, and both
// keys are written when the default pen changes.
void ArrowStyleCommand(short item) {
  if (item < 1 || item > kArrowStyles) {
    Unknown();
    return;
  }
  const auto style = static_cast<std::uint8_t>(item);
  if (gEntList && FirstSelectedEntity(true)) {
    ChangeTargets(kTextArrowStyleGroup, Curves, [style](EntData* x) {
      x->Header.Pen.SetValue2(style);
      x->Header.Pen.SetValue3(style);
    });
    return;
  }
  Pen* pen = DefaultPen();
  if (!pen) return;
  pen->SetValue2(style);
  pen->SetValue3(style);
  DefaultChanged(PenPart::kArrowStyle);
  IniFile file = Prefs();
  file.SetUINT32(kPenSection, "PenArrowStartStyle", static_cast<std::uint32_t>(style));
  file.SetUINT32(kPenSection, "PenArrowEndStyle", static_cast<std::uint32_t>(style));
}

// Answers the state that a toggle should bring about, for the start arrow when start is not 0,
// else for the end arrow. Selected curves that differ are first brought to shown: shown, hidden,
// shown gives 1, and the next call finds all shown and gives 0. Without a selected curve the
// answer is 1.
short NextArrowShowState(short start) {
  const EntData* first = FirstSelectedEntity(true);
  if (!first || !gEntList) return 1;
  const auto shown = [start](const EntData* x) {
    return start ? x->Header.Pen.GetFlag2() : x->Header.Pen.GetFlag3();
  };
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (const EntData* x = e->GetEnt(); IsShownSelected(x) && IsCurveEntity(x) && shown(x) != shown(first)) return 1;
  return shown(first) ? 0 : 1;
}

namespace {

void ToggleArrows(bool start) {
  // Decided before any entity is changed, since each change would alter the comparison. It serves
  // the selection only; the default pen below flips its own flag instead.
  const bool show = NextArrowShowState(start ? 1 : 0) != 0;
  if (gEntList && FirstSelectedEntity(true)) {
    ChangeTargets(start ? kTextStartArrowGroup : kTextEndArrowGroup, Curves, [start, show](EntData* x) {
      if (start)
        x->Header.Pen.SetFlag2(show);
      else
        x->Header.Pen.SetFlag3(show);
    });
    return;
  }
  Pen* pen = DefaultPen();
  if (!pen) return;
  const bool now = start ? !pen->GetFlag2() : !pen->GetFlag3();
  if (start)
    pen->SetFlag2(now);
  else
    pen->SetFlag3(now);
  DefaultChanged(PenPart::kArrowShown);
  IniFile file = Prefs();
  file.SetBool(kPenSection, start ? "PenArrowStartShow" : "PenArrowEndShow", now);
}

}  // namespace

void ToggleStartArrows() { ToggleArrows(true); }

void ToggleEndArrows() { ToggleArrows(false); }

void ArrowSizeCommand() {
  Pen work;
  EntData* first = FirstSelectedEntity(true);
  bool lengthMixed = false, widthMixed = false;
  if (first) {
    // Pens store arrow sizes in the owner's scale, while the dialog shows them scaled: with a
    // scale of 2, a stored length of 3 is shown as 6.
    const double s = EntityOwnerScale(first, nullptr);
    work.SetArrowLength(first->Header.Pen.GetArrowLength() * s);
    work.SetArrowWidth(first->Header.Pen.GetArrowWidth() * s);
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      const EntData* x = e->GetEnt();
      if (!IsShownSelected(x)) continue;
      lengthMixed = lengthMixed || x->Header.Pen.ArrowLength != first->Header.Pen.ArrowLength;
      widthMixed = widthMixed || x->Header.Pen.ArrowWidth != first->Header.Pen.ArrowWidth;
    }
  } else if (Pen* pen = DefaultPen()) {
    work = *pen;
  }
  double length = work.GetArrowLength(), width = work.GetArrowWidth();
  if (!gSeams.arrowSize) {
    NotAvailable("The arrow size dialog");
    return;
  }
  // Nothing has been changed up to this point, so cancelling needs no undo.
  if (!gSeams.arrowSize(&length, &width, lengthMixed, widthMixed)) return;
  if (gEntList && first) {
    UndoManager* undo = gUndo;
    const bool grouped = undo && undo->BeginGroup(LanguageText(kTextArrowSizeGroup).c_str(), 1);
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!IsShownSelected(x) || !IsCurveEntity(x)) continue;
      // Each entity is divided by its own owner's scale, so one entered size looks alike under
      // different owners: 8 is stored as 4 under a scale of 2 and as 8 under a scale of 1.
      const double s = EntityOwnerScale(x, nullptr);
      if (grouped) undo->RecordChange(x);
      x->Draw(0);
      x->Header.Pen.SetArrowLength(length / s);
      x->Header.Pen.SetArrowWidth(width / s);
      x->Draw(1);
    }
    if (grouped) undo->CloseGroup();
    return;
  }
  Pen* pen = DefaultPen();
  if (!pen) return;
  pen->SetArrowLength(length);
  pen->SetArrowWidth(width);
  IniFile file = Prefs();
  // Read back from the pen, so the file gets what the pen really holds.
  file.SetDFLOAT(kPenSection, "PenArrowLength", static_cast<float>(pen->GetArrowLength()));
  file.SetDFLOAT(kPenSection, "PenArrowWidth", static_cast<float>(pen->GetArrowWidth()));
}

void RemovePenStyleCommand(short k) {
  if (!gPenStyles) return;
  // The number by which pens refer to the removed style, taken before the removal: with a defined
  // count of 9, k = 2 gives 11.
  const int index = gPenStyles->GetDefinedCount() + k;
  // When the removal is refused no style has moved, so no pen may be renumbered.
  if (!gPenStyles->RemoveUserStyle(k)) return;
  // Later styles moved down one place: their pens follow them, and the
  // removed style's pens keep their values without a style.
  const auto renumbered = [index](std::uint8_t b) -> int {
    return b == index ? 0 : b > index ? b - 1 : b;
  };
  if (gEntList) {
    UndoManager* undo = gUndo;
    bool grouped = false;
    // The whole list is walked, whatever is selected or shown, because a pen passed over would
    // point at the wrong style afterwards. The undo group is opened at the first pen affected.
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x || x->Header.Pen.GetStyleIndex() < index) continue;
      if (undo && !grouped) grouped = undo->BeginGroup(LanguageText(kTextRemoveStyleGroup).c_str(), 1);
      if (grouped) undo->RecordChange(x);
      x->Header.Pen.StyleIndex = static_cast<std::uint8_t>(renumbered(x->Header.Pen.GetStyleIndex()));
    }
    if (grouped) undo->CloseGroup();
  }
  // The default pen is not in the entity list, so it is renumbered separately and outside the undo
  // group.
  if (globals && globals->DefaultPen.GetStyleIndex() >= index)
    globals->DefaultPen.StyleIndex = static_cast<std::uint8_t>(renumbered(globals->DefaultPen.GetStyleIndex()));
  UpdatePenMenus(nullptr, nullptr, nullptr, PenPart::kAll, 0);
}

// Opens the same dialog as item 1 of PenStyleCommand, which passes 0 where this passes k.
void EditPenStyleCommand(short k) {
  if (!gPenStyles) return;
  if (gSeams.penStyles)
    gSeams.penStyles(k);
  else
    NotAvailable("The pen styles dialog");
  UpdatePenMenus(nullptr, nullptr, nullptr, PenPart::kAll, 0);
}

void InstallPenHooks() {
  // Setting an empty set is the way to fetch the present one. The members not assigned below, such
  // as hatch, keep their values when the set is put back.
  PenDialogSeams seams = SetPenDialogSeams({});
  seams.penStyles = [](int k) { RunPenStylesDlg(k); };
  seams.askWeight = [](double* weight, const char* unitLabel, const char* prompt) {
    return RunSizeEntryDlg(weight, unitLabel, prompt) == 1;
  };
  seams.arrowSize = [](double* length, double* width, bool lengthMixed, bool widthMixed) {
    // The dialog works on a copy, so the caller's length and width change only when it is
    // accepted.
    ArrowSize arrow{*length, *width};
    if (!RunArrowSizeDlg(&arrow, lengthMixed, widthMixed, LanguageText(kTextArrowSizePrefix).c_str())) return false;
    *length = arrow.length;
    *width = arrow.width;
    return true;
  };
  seams.linePattern = [](bool* defaultChanged) { return ChooseLinePatternCommand(defaultChanged) == 1; };
  SetPenDialogSeams(seams);
  // Keeps the selected cell of a colour palette in step with the colour reported for its group. A
  // colour with no cell in the palette, or one already selected, leaves the palette alone.
  AppContext::SetColorCellHook([](short group, RGBColor color) {
    PopUpClass* palette = nullptr;
    if (!ColorPalette::Exists() || !PopUpClass::Find(group, &palette) || !palette) return;
    const int entry = ColorPalette::FindColor(color, -1, 0);
    if (entry < 0 || entry >= palette->GetNumItems() || entry == palette->Selection) return;
    palette->SetSelection(static_cast<short>(entry));
    // A hidden palette keeps the new selection without being drawn.
    if (palette->IsShown) palette->Draw(2, -1, -1);
  });
}
