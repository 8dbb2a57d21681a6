// The data-entry bar's fields, values and commits; its windows are in
// DataEntryBarWindows.cpp.
#include "misc/DataEntryBar.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/CLocaleNumbers.h"
#include "base/EvalValueText.h"
#include "base/ExprEvaluator.h"
#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/NumberText.h"
#include "cad_entities/core/EntityWatch.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/EntEditDlg.h"
#include "misc/DataEntryBarWindows.h"
#include "plat/window.h"

namespace {

constexpr std::uint32_t kTextBarTitle = 948, kTextNotAValue = 949, kTextBadAngle = 5169;
constexpr std::int16_t kAngleFlags = 6;
constexpr double kUnchangedTolerance = 1e-8;
constexpr double kLargestInteger = 2147483647.0;
constexpr std::size_t kMaxTypedText = 254;

DataEntryBar* gBar = nullptr;
// A field was focused or changed since the last commit.
bool gEditing = false;
// Holds of the typing (DataEntryBarTypingHeld).
int gTypingHolds = 0;
// The field a key typed in a drawing window began a value in: keys that
// reach the drawing window after it (typed before the keyboard went over to
// the field) go on with that value until Enter, Tab or another field.
int gTypedField = -1;
// A press in a drawing window came after the typing: the tool has gone on
// with the values typed, and an Esc is the tool's again.
bool gTypingPressedOn = false;

bool IsRealKind(std::uint8_t kind) { return kind == DataEntryKind::kNumber || (kind >= 5 && kind <= 13); }
bool IsLengthKind(std::uint8_t kind) { return kind >= 5 && kind <= 13; }
bool IsValidKind(std::uint8_t kind) { return kind >= 1 && kind <= 13; }

bool IsTriple(int field, std::uint8_t first) {
  return field + 2 < gBar->Count && gBar->Kinds[field] == first && gBar->Kinds[field + 1] == first + 1 &&
         gBar->Kinds[field + 2] == first + 2;
}

void FirstCommaToPoint(std::string& text) {
  if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
}

std::string Cut(std::string text, std::size_t size) {
  if (text.size() > size) text.resize(size);
  return text;
}

void ShowFieldValue(int field) {
  DataEntryBarWindows_SetEditText(*gBar, field, DataEntryBar_FormatValue(gBar->Values[field], gBar->Kinds[field], false));
}

// The stored value when the typed one is what the field shows for it: an
// untouched field keeps its full precision.
double KeepUnchanged(int field, double typed) {
  const std::uint8_t kind = gBar->Kinds[field];
  std::string shown = DataEntryBar_FormatValue(gBar->Values[field], kind, false);
  FirstCommaToPoint(shown);
  double readBack = 0;
  bool read = false;
  if (kind == DataEntryKind::kAngle) read = ParseAngleDMS(shown.c_str(), &readBack, nullptr, nullptr, nullptr) != 0;
  else read = CScan(shown.c_str(), "%lf", &readBack) == 1;
  return read && std::fabs(readBack - typed) <= kUnchangedTolerance ? gBar->Values[field] : typed;
}

void ShowNotAValue(const std::string& typed, const std::string& rest) {
  const std::string message = LanguageText(kTextNotAValue) + "\n" + typed + "\nat\n" + rest;
  ShowMessageBox(kMessageBoxInformation, message.c_str(), LanguageText(kTextBarTitle).c_str());
}

// The field's number (lengths in inches), with its message when it is none.
bool ReadNumber(int field, double* value) {
  const std::uint8_t kind = gBar->Kinds[field];
  const std::string typed = Cut(DataEntryBar_FieldText(field), kMaxTypedText);
  double read = 0;
  if (kind == DataEntryKind::kAngle) {
    if (!ParseAngleDMS(typed.c_str(), &read, nullptr, nullptr, nullptr) || !std::isfinite(read)) {
      ShowMessageBox(kMessageBoxInformation, LanguageText(kTextBadAngle).c_str(), LanguageText(kTextBarTitle).c_str());
      return false;
    }
    *value = KeepUnchanged(field, read);
    return true;
  }
  const char* end = nullptr;
  const bool ok = EvalValueText(typed.c_str(), &end, &read, 0) && end && *end == '\0';
  if (!ok || (kind == DataEntryKind::kInteger && std::fabs(std::trunc(read)) > kLargestInteger)) {
    ShowNotAValue(typed, ok || !end ? std::string() : std::string(end));
    return false;
  }
  read = KeepUnchanged(field, read);
  *value = IsLengthKind(kind) ? UnitToInches(read, kDocumentUnit) : read;
  return true;
}

bool ReadText(int field, std::string* canonical) {
  const std::uint8_t kind = gBar->Kinds[field];
  if (kind == DataEntryKind::kText) {
    *canonical = Cut(DataEntryBar_FieldText(field), kMaxTypedText);
    return true;
  }
  double value = 0;
  if (!ReadNumber(field, &value)) return false;
  *canonical = DataEntryBar_FormatValue(value, kind == DataEntryKind::kAngle ? DataEntryKind::kNumber : kind, true);
  return true;
}

void CopyText(DataEntryTexts& texts, int field, const std::string& text) {
  std::snprintf(texts[field], kDataEntryTextSize, "%s", text.c_str());
}

// A point (5, 6, 7) or direction (8, 9, 10) triple: read Z, Y, X; in
// work-plane mode mapped back to model space.
bool ReadTriple(int field, bool point, DataEntryTexts& texts) {
  double xyz[3] = {0, 0, 0};
  for (int i = 2; i >= 0; --i)
    if (!ReadNumber(field + i, &xyz[i])) return false;
  Pt3D model(xyz[0], xyz[1], xyz[2]);
  if (gBar->CoordMode == 2 && gWorkPlane)
    model = point ? gWorkPlane->PlaneToModel(xyz[0], xyz[1], xyz[2])
                  : gWorkPlane->PlaneVectorToModel(xyz[0], xyz[1], xyz[2]);
  const double values[3] = {model.x, model.y, model.z};
  for (int i = 0; i < 3; ++i)
    CopyText(texts, field + i, DataEntryBar_FormatValue(values[i], gBar->Kinds[field + i], true));
  return true;
}

void SelectAlone(EntData* entity) {
  if (entity && gSelect) gSelect->Select(entity, 1, 1, 1);
}

void AttachHandler(DataEntryBarHandler handler, std::int16_t liveMode) {
  // Another handler (or the same one again, as a tool's new start) takes
  // the values from the start.
  gBar->Held.fill(false);
  gBar->Handler = handler;
  gBar->LiveMode = static_cast<std::uint8_t>(liveMode);
  gEditing = gTypingPressedOn = false;
  if (handler) {
    gBar->Active = 1;
    gBar->FirstShown = 0;
  } else {
    gBar->Active = 0;
    gBar->Count = gBar->FirstShown = gBar->Current = 0;
    gBar->Entity = nullptr;
    gBar->Values.fill(0);
    gBar->ReadOnly.fill(false);
    gBar->EditFocus.fill(0);
    for (int i = 0; i < kDataEntryFields; ++i) {
      gBar->Labels[i].clear();
      gBar->Texts[i].clear();
      gBar->ToolTexts[i].clear();
    }
  }
  DataEntryBarWindows_Arrange(*gBar);
  DataEntryBar_Layout(true);
}

}  // namespace

DataEntryBar::DataEntryBar() { DataEntryBarWindows_Create(*this); }
DataEntryBar::~DataEntryBar() { DataEntryBarWindows_Destroy(*this); }

void CreateDataEntryBar() {
  if (gBar) return;
  gBar = new DataEntryBar;
  WatchEntitySlot(&gBar->Entity);
}

void DestroyDataEntryBar() {
  if (gBar) UnwatchEntitySlot(&gBar->Entity);
  delete gBar;
  gBar = nullptr;
  gEditing = false;
}

DataEntryBar* GetDataEntryBar() { return gBar; }
bool DataEntryBarExists() { return gBar != nullptr; }

std::string DataEntryBar_FormatValue(double value, std::uint8_t kind, bool canonical) {
  char buffer[130] = {};
  std::string text;
  if (IsRealKind(kind) || (kind == DataEntryKind::kAngle && (canonical || CurrentUnitPrefs().DisplayDecimalAngles))) {
    if (const char* shown = FormatNumber(value, buffer, 128, true, canonical ? 16 : 0)) text = shown;
  } else if (kind == DataEntryKind::kInteger) {
    const double whole = std::trunc(value);
    // Values beyond the 32-bit range show as numbers; a commit refuses them.
    if (std::isfinite(whole) && std::fabs(whole) <= kLargestInteger) text = CFormatText("%ld", static_cast<long>(whole));
    else if (const char* shown = FormatNumber(whole, buffer, 128, true, 0)) text = shown;
  } else if (kind == DataEntryKind::kAngle) {
    if (const char* shown = FormatAngleDMS(value, kAngleFlags, buffer, 128)) text = shown;
  }
  if (canonical) FirstCommaToPoint(text);
  return Cut(text, kDataEntryTextSize - 1);
}

std::string DataEntryBar_FieldText(int field) {
  if (!gBar || field < 0 || field >= kDataEntryFields) return {};
  return DataEntryBarWindows_EditText(*gBar, field);
}

void DataEntryBar_SetFieldText(int field, const char* text) {
  if (!gBar || field < 0 || field >= kDataEntryFields) return;
  DataEntryBarWindows_SetEditText(*gBar, field, text ? text : "", true);
  if (gBar->Handler) {
    gBar->Changed = static_cast<std::uint8_t>(field);
    gBar->Held[static_cast<std::size_t>(field)] = true;
    gEditing = true;
    gTypingPressedOn = false;
  }
}

bool DataEntryBar_IsFieldHeld(int field) {
  return gBar && gBar->Handler && field >= 0 && field < gBar->Count && gBar->Held[static_cast<std::size_t>(field)];
}

bool DataEntryBar_HeldNumber(int field, double* value) {
  if (!DataEntryBar_IsFieldHeld(field) || !value) return false;
  const std::uint8_t kind = gBar->Kinds[field];
  const std::string typed = Cut(DataEntryBar_FieldText(field), kMaxTypedText);
  double read = 0;
  if (kind == DataEntryKind::kAngle) {
    if (!ParseAngleDMS(typed.c_str(), &read, nullptr, nullptr, nullptr) || !std::isfinite(read)) return false;
    *value = read;
    return true;
  }
  const char* end = nullptr;
  if (!EvalValueText(typed.c_str(), &end, &read, 0) || !end || *end != '\0' || !std::isfinite(read)) return false;
  *value = IsLengthKind(kind) ? UnitToInches(read, kDocumentUnit) : read;
  return true;
}

bool DataEntryBar_IsEditing() { return gBar && gEditing; }

bool DataEntryBar_HasKeyboard() { return gBar && DataEntryBar_IsFieldWindow(plat::GetFocusWindow()); }

bool DataEntryBar_IsFieldWindow(plat::Wnd wnd) { return gBar && wnd && DataEntryBarWindows_FieldOfEdit(*gBar, wnd) >= 0; }

void DataEntryBar_NoteDrawingPress() {
  gTypingPressedOn = gBar && std::find(gBar->Held.begin(), gBar->Held.end(), true) != gBar->Held.end();
}

bool DataEntryBar_DropTyping() {
  gTypingPressedOn = false;
  if (!gBar) return false;
  const bool keyboard = DataEntryBar_HasKeyboard();
  bool typed = false;
  for (int i = 0; i < kDataEntryFields; ++i) {
    if (!gBar->Held[static_cast<std::size_t>(i)]) continue;
    typed = true;
    gBar->Held[static_cast<std::size_t>(i)] = false;
    DataEntryBarWindows_SetEditText(*gBar, i, gBar->ToolTexts[static_cast<std::size_t>(i)]);
  }
  // A text typed and not yet noticed by the bar (its change notice still
  // on its way) is typing too.
  for (int i = 0; i < gBar->Count && !typed; ++i)
    if (DataEntryBarWindows_EditText(*gBar, i) != gBar->Texts[static_cast<std::size_t>(i)]) {
      typed = true;
      DataEntryBarWindows_SetEditText(*gBar, i, gBar->ToolTexts[static_cast<std::size_t>(i)]);
    }
  gTypedField = -1;
  gEditing = false;
  if (typed || keyboard) {
    const int field = gBar->Current;
    gBar->EditFocus.fill(0);
    DataEntryBarWindows_RepaintLabel(*gBar, field);
  }
  if (keyboard) DataEntryBarWindows_GiveKeyboardBack();
  return typed;
}

void DataEntryBar_SetFields(int count, const char* const* labels, const double* values, const std::uint8_t* kinds) {
  if (!gBar) return;
  count = std::clamp(count, 0, kDataEntryFields);
  gBar->Count = static_cast<std::uint8_t>(count);
  // Fields set before a tool attaches its handler hold nothing typed.
  if (!gBar->Handler) gBar->Held.fill(false);
  for (int i = 0; i < count; ++i) {
    const std::uint8_t kind = kinds && IsValidKind(kinds[i]) ? kinds[i] : DataEntryKind::kNumber;
    const char* label = labels && labels[i] ? labels[i] : "";
    // A field that now stands for another value lets the typing go.
    if (kind != gBar->Kinds[i] || gBar->Labels[i] != label) gBar->Held[static_cast<std::size_t>(i)] = false;
    if (kind != gBar->Kinds[i]) {
      gBar->Kinds[i] = kind;
      DataEntryBarWindows_SizeEdit(*gBar, i);
    }
    DataEntryBar_SetLabel(i, label);
  }
  for (int i = count; i < kDataEntryFields; ++i) gBar->Held[static_cast<std::size_t>(i)] = false;
  for (int i = 0; i < count; ++i) {
    const double given = values ? values[i] : 0;
    const std::uint8_t kind = gBar->Kinds[i];
    const bool point = IsTriple(i, DataEntryKind::kPointX);
    if (point || IsTriple(i, DataEntryKind::kDirectionX)) {
      Pt3D p(given, values ? values[i + 1] : 0, values ? values[i + 2] : 0);
      if (gBar->CoordMode == 2 && gWorkPlane) p = point ? gWorkPlane->ModelToPlane(p) : gWorkPlane->VectorToPlane(p);
      const double xyz[3] = {p.x, p.y, p.z};
      for (int j = 0; j < 3; ++j) {
        if (gBar->Held[static_cast<std::size_t>(i + j)]) continue;
        gBar->Values[i + j] = InchesToUnit(xyz[j], kDocumentUnit);
        ShowFieldValue(i + j);
      }
      i += 2;
      continue;
    }
    if (gBar->Held[static_cast<std::size_t>(i)]) continue;
    if (kind == DataEntryKind::kText) {
      gBar->Values[i] = 0;
      const char* initial = labels ? labels[count + i] : nullptr;
      DataEntryBarWindows_SetEditText(*gBar, i, initial ? Cut(initial, kMaxTypedText) : std::string());
      continue;
    }
    gBar->Values[i] = IsLengthKind(kind) ? InchesToUnit(given, kDocumentUnit) : given;
    ShowFieldValue(i);
  }
  DataEntryBarWindows_Arrange(*gBar);
}

void DataEntryBar_SetHandler(DataEntryBarHandler handler, std::int16_t liveMode) {
  if (!gBar) return;
  gBar->ReadOnly.fill(false);
  AttachHandler(handler, liveMode);
}

void DataEntryBar_SetHandlerEx(DataEntryBarHandler handler, const std::int32_t* readOnly, int readOnlyCount,
                               std::int16_t liveMode) {
  if (!gBar) return;
  gBar->ReadOnly.fill(false);
  for (int i = 0; readOnly && i < readOnlyCount; ++i)
    if (readOnly[i] >= 0 && readOnly[i] < kDataEntryFields) gBar->ReadOnly[readOnly[i]] = true;
  AttachHandler(handler, liveMode);
}

bool DataEntryBar_SetFieldType(int field, std::uint8_t kind) {
  if (!gBar || field < 0 || field >= gBar->Count || !IsValidKind(kind)) return false;
  if (kind == gBar->Kinds[field]) return true;
  if (gBar->Kinds[field] == DataEntryKind::kText) {
    double value = 0;
    if (CScan(DataEntryBar_FieldText(field).c_str(), "%lf", &value) == 1) gBar->Values[field] = value;
  }
  gBar->Kinds[field] = kind;
  DataEntryBarWindows_SizeEdit(*gBar, field);
  if (kind == DataEntryKind::kText) DataEntryBarWindows_SetEditText(*gBar, field, "");
  else ShowFieldValue(field);
  DataEntryBarWindows_Arrange(*gBar);
  return true;
}

void DataEntryBar_SetMode(int field) {
  if (!gBar) return;
  gBar->EditFocus.fill(0);
  const int old = gBar->Current;
  if (field >= 0 && field < kDataEntryFields) gBar->Current = static_cast<std::uint8_t>(field);
  DataEntryBarWindows_RepaintLabel(*gBar, old);
  DataEntryBarWindows_RepaintLabel(*gBar, gBar->Current);
}

void DataEntryBar_Update(EntData* entity) {
  if (!gBar) return;
  gBar->Entity = entity;
  SelectAlone(entity);
}

void DataEntryBar_ShowEntity(std::int16_t show) {
  if (!gBar || !gBar->Entity) return;
  if (show) {
    SelectAlone(gBar->Entity);
    return;
  }
  if (!gBar->ReleaseDeselects) return;
  if (gSelect) gSelect->DeselectAll(1);
  RedrawBracket(2);
  gBar->Entity = nullptr;
}

void DataEntryBar_Clear() {
  if (gBar) gBar->Entity = nullptr;
}

void DataEntryBar_SetFlag(std::int16_t flag) {
  if (gBar) gBar->ReleaseDeselects = flag;
}

EntData* DataEntryBar_GetEntity(std::int16_t checkVisible) {
  if (!gBar || !gBar->Entity) return nullptr;
  if (gBar->Entity->Header.Deleted) {
    gBar->Entity = nullptr;
    return nullptr;
  }
  if (checkVisible && !gBar->Entity->IsVisible()) return nullptr;
  return gBar->Entity;
}

namespace {

// The current plane becomes a copy of the custom plane, its id and subtype
// included; the custom plane is made when missing. The plane's own display
// switch stays as it was.
void TakeCustomPlane() {
  const CPClass* custom = GetCustomPlane(true);
  if (!custom || custom == gWorkPlane) return;
  const std::uint8_t display = gWorkPlane->DisplayMode;
  gWorkPlane->CopyFrame(custom);
  gWorkPlane->Header.EntityId = custom->Header.EntityId;
  gWorkPlane->Header.SubType = custom->Header.SubType;
  gWorkPlane->DisplayMode = display;
  gWorkPlane->UpdateDisplayFrame();
}

}  // namespace

std::int16_t DataEntryBar_SetPlaneIndicator(std::int16_t mode, std::int16_t redraw) {
  if (!gBar) return 0;
  const std::int16_t previous = gBar->CoordMode;
  if (!gWorkPlane) return previous;
  gBar->CoordMode = mode == 1 ? 1 : 2;
  if (mode == 0) TakeCustomPlane();
  if (redraw) DataEntryBar_Layout(true);
  if (gBar->Handler) AttachHandler(gBar->Handler, gBar->LiveMode);
  return previous;
}

std::int16_t DataEntryBar_GetPlaneIndicator() { return gBar ? gBar->CoordMode : 1; }

DataEntryBarTypingHeld::DataEntryBarTypingHeld() { ++gTypingHolds; }
DataEntryBarTypingHeld::~DataEntryBarTypingHeld() { --gTypingHolds; }
bool DataEntryBar_TypingHeld() { return gTypingHolds > 0; }

void DataEntryBar_Commit(std::int16_t flag) {
  gTypedField = -1;
  if (!gBar || !gBar->Handler || gTypingHolds > 0) return;
  DataEntryTexts texts{};
  bool failed = false;
  for (int i = 0; i < gBar->Count && IsValidKind(gBar->Kinds[i]) && !failed;) {
    const std::uint8_t kind = gBar->Kinds[i];
    if (IsTriple(i, DataEntryKind::kPointX) || IsTriple(i, DataEntryKind::kDirectionX)) {
      failed = !ReadTriple(i, kind == DataEntryKind::kPointX, texts);
      i += 3;
      continue;
    }
    if (kind == DataEntryKind::kPointX || kind == DataEntryKind::kDirectionX) {
      Log::Error("The data-entry bar's field " + std::to_string(i) + " starts a point or direction without its Y and Z.");
      failed = true;
      break;
    }
    std::string canonical;
    failed = !ReadText(i, &canonical);
    if (!failed) CopyText(texts, i, canonical);
    ++i;
  }
  // The handler may attach another one or change the fields: it gets copies.
  // A field that is no value has shown its message: the bar keeps its state.
  if (failed) return;
  const DataEntryBarHandler handler = gBar->Handler;
  const std::array<std::uint8_t, kDataEntryFields> kinds = gBar->Kinds;
  // Enter hands the typed values over: the fields then show what they made,
  // the values entered until the tool shows others; an Esc has nothing of
  // them to take back.
  if (flag == 0) {
    gBar->Held.fill(false);
    for (int i = 0; i < gBar->Count; ++i) {
      const auto field = static_cast<std::size_t>(i);
      gBar->Texts[field] = gBar->ToolTexts[field] = DataEntryBarWindows_EditText(*gBar, i);
    }
  }
  handler(texts, kinds.data(), gBar->Changed, flag);
  if (!gBar) return;
  gBar->EditFocus.fill(0);
  DataEntryBarWindows_RepaintLabel(*gBar, gBar->Current);
  if (flag == 0) DataEntryBar_ShowEntity(0);
  gEditing = false;
  // The values changed: the pages read them again.
  RefreshEntEditDlg(0);
}

void DataEntryBar_AutoCommit() {
  if (!gBar || !gEditing || !gBar->LiveMode) return;
  DataEntryBar_Commit(1);
  gEditing = false;
  DataEntryBar_Layout(true);
}

namespace {

// A character a typed value may begin with: a number, its sign or point, an
// opening bracket, or the name of an equation variable or a function.
bool StartsValue(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == '(' || ExprIsNameStart(c);
}

}  // namespace

bool DataEntryBar_TypeKey(char character) {
  if (!gBar || !gBar->Handler || gTypingHolds > 0) return false;
  constexpr char kEsc = 27;
  if (character == kEsc) return !gTypingPressedOn && DataEntryBar_DropTyping();
  const bool goesOn = gTypedField >= 0 && gTypedField < gBar->Count && gEditing &&
                      gBar->Held[static_cast<std::size_t>(gTypedField)];
  if (goesOn) {
    std::string text = DataEntryBar_FieldText(gTypedField);
    if (character == '\b') {
      if (!text.empty()) text.pop_back();
    } else if (const auto code = static_cast<unsigned char>(character); code >= ' ' && code < 127) {
      if (text.size() < kMaxTypedText) text += character;
    } else {
      return false;
    }
    DataEntryBar_SetFieldText(gTypedField, text.c_str());
    DataEntryBarWindows_CaretToEnd(*gBar, gTypedField);
    return true;
  }
  if (!StartsValue(character)) return false;
  // A field Tab chose (or a click) takes the value; else the next one.
  if (std::find(gBar->EditFocus.begin(), gBar->EditFocus.end(), 1) == gBar->EditFocus.end()) DataEntryBar_NextField();
  const auto focused = std::find(gBar->EditFocus.begin(), gBar->EditFocus.end(), 1);
  if (focused == gBar->EditFocus.end()) return false;
  const int field = static_cast<int>(focused - gBar->EditFocus.begin());
  const char text[2] = {character, '\0'};
  DataEntryBar_SetFieldText(field, text);
  DataEntryBarWindows_CaretToEnd(*gBar, field);
  gTypedField = field;
  return true;
}

void DataEntryBar_NextField() {
  gTypedField = -1;
  if (!gBar || !gBar->Handler || gBar->Count == 0) return;
  const auto focused = std::find(gBar->EditFocus.begin(), gBar->EditFocus.end(), 1);
  int next = gBar->Current;
  // The field being typed into: the one the bar focused, else the one with
  // the caret (a tool's SetMode forgets the first, not the second).
  const int field = focused != gBar->EditFocus.end() ? static_cast<int>(focused - gBar->EditFocus.begin())
                                                     : DataEntryBarWindows_FieldOfEdit(*gBar, plat::GetFocusWindow());
  if (field >= 0) {
    gBar->EditFocus[static_cast<std::size_t>(field)] = 0;
    DataEntryBarWindows_RepaintLabel(*gBar, field);
    const bool back = DataEntryBarWindows_ShiftHeld();
    next = (field + (back ? gBar->Count - 1 : 1)) % gBar->Count;
  }
  next = std::min<int>(next, gBar->Count - 1);
  // A field scrolled out of a narrow bar comes into view to take the caret.
  for (int guard = 0; guard < kDataEntryFields && !gBar->Shown[next] && gBar->FirstShown != next; ++guard)
    DataEntryBar_Scroll(next < gBar->FirstShown);
  gBar->EditFocus[next] = 1;
  DataEntryBarWindows_FocusEdit(*gBar, next);
  DataEntryBarWindows_RepaintLabel(*gBar, next);
}

void DataEntryBar_OnLabelClick(plat::Wnd label) {
  gTypedField = -1;
  if (!gBar) return;
  const int field = DataEntryBarWindows_FieldOfLabel(*gBar, label);
  if (field < 0 || !gBar->Shown[field]) return;
  gBar->EditFocus.fill(0);
  DataEntryBarWindows_RepaintLabel(*gBar, gBar->Current);
  gBar->EditFocus[field] = 1;
  DataEntryBarWindows_FocusEdit(*gBar, field);
}

void DataEntryBar_OnEditFocus(plat::Wnd edit) {
  if (!gBar) return;
  const int field = DataEntryBarWindows_FieldOfEdit(*gBar, edit);
  if (field < 0) return;
  if (field != gTypedField) gTypedField = -1;
  gBar->EditFocus.fill(0);
  gBar->EditFocus[field] = 1;
  DataEntryBarWindows_RepaintLabel(*gBar, gBar->Current);
  // The field chosen is the one Enter hands over, unless a value typed in
  // another one waits: the field typed into last decides.
  if (gBar->Handler && std::find(gBar->Held.begin(), gBar->Held.end(), true) == gBar->Held.end())
    gBar->Changed = static_cast<std::uint8_t>(field);
  if (gBar->Handler) {
    gEditing = true;
    gTypingPressedOn = false;
  }
  DataEntryBar_OnEditChange(edit);
}

void DataEntryBar_OnEditChange(plat::Wnd edit) {
  if (!gBar || !gBar->Handler) return;
  const int field = DataEntryBarWindows_FieldOfEdit(*gBar, edit);
  if (field < 0) return;
  // The notice of a text the bar set itself (the tool's value following
  // the pointer) is no typing: it neither holds the field nor makes it the
  // one Enter hands over.
  if (DataEntryBarWindows_EditText(*gBar, field) == gBar->Texts[static_cast<std::size_t>(field)]) return;
  gBar->Changed = static_cast<std::uint8_t>(field);
  gEditing = true;
  gTypingPressedOn = false;
  gBar->Held[static_cast<std::size_t>(field)] = true;
}

bool DataEntryBar_IsLabelHighlighted(plat::Wnd label) {
  if (!gBar || !gBar->Handler) return false;
  const int field = DataEntryBarWindows_FieldOfLabel(*gBar, label);
  return field >= 0 && field == gBar->Current && gBar->Shown[field] &&
         std::find(gBar->EditFocus.begin(), gBar->EditFocus.end(), 1) == gBar->EditFocus.end();
}
