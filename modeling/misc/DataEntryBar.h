#pragma once
// The data-entry bar: up to ten labelled value fields that a running tool
// shows in a band at the top of the status area. A tool fills the fields
// (DataEntryBar_SetFields), attaches its value handler (DataEntryBar_SetHandler)
// and goes on with its own input loop. When the user types into a field and
// presses Enter (or, in live mode, clicks back into a drawing), the bar
// evaluates every field (expressions, unit words) and hands the handler one
// canonical text per field: "." as decimal separator, lengths and point
// coordinates in inches (model coordinates), angles in decimal degrees. A
// field that does not evaluate shows a message and no handler is called.
// An untouched field passes its full-precision value, not the shown text.
//
// The bar may also hold the entity the tool just made or picked, keeping it
// selected while the tool runs. Every operation does nothing (false, 0 or
// null) while the bar does not exist; without its host window the bar keeps
// the field texts itself.
#include <array>
#include <cstdint>
#include <string>

#include "plat/types.h"

class EntData;

constexpr int kDataEntryFields = 10;
constexpr int kDataEntryTextSize = 255;

// Field kinds.
namespace DataEntryKind {
constexpr std::uint8_t kNumber = 1;
constexpr std::uint8_t kInteger = 2;
constexpr std::uint8_t kText = 3;
constexpr std::uint8_t kAngle = 4;       // degrees
constexpr std::uint8_t kPointX = 5;      // 5, 6, 7: a point (inches)
constexpr std::uint8_t kPointY = 6;
constexpr std::uint8_t kPointZ = 7;
constexpr std::uint8_t kDirectionX = 8;  // 8, 9, 10: a direction (inches)
constexpr std::uint8_t kDirectionY = 9;
constexpr std::uint8_t kDirectionZ = 10;
constexpr std::uint8_t kLength = 11;     // 11 to 13: lengths (inches)
constexpr std::uint8_t kLength2 = 12;
constexpr std::uint8_t kLength3 = 13;
}  // namespace DataEntryKind

using DataEntryTexts = char[kDataEntryFields][kDataEntryTextSize];
// texts: one canonical text per field; kinds: the bar's kinds; changed: the
// field last edited; flag: 0 for Enter, 1 for a click into a drawing in live
// mode (the handler then only stores the values).
using DataEntryBarHandler = void (*)(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                                     std::int16_t flag);

class DataEntryBar {
 public:
  DataEntryBar();
  ~DataEntryBar();
  DataEntryBar(const DataEntryBar&) = delete;
  DataEntryBar& operator=(const DataEntryBar&) = delete;

  std::int16_t ReleaseDeselects = 1;
  std::int16_t Active = 0;
  std::array<double, kDataEntryFields> Values{};
  std::array<std::uint8_t, kDataEntryFields> Kinds{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<plat::Wnd, kDataEntryFields> LabelWindows{};
  std::array<plat::Wnd, kDataEntryFields> EditWindows{};
  std::array<std::int16_t, kDataEntryFields> Shown{};
  plat::Wnd ScrollLeft = 0, ScrollRight = 0;
  std::array<std::int16_t, kDataEntryFields> EditFocus{};
  std::uint8_t Current = 0;
  EntData* Entity = nullptr;
  std::int16_t Left = 44, Top = 0, Width = 0, Height = 22;
  std::int16_t HostWindow = -1;
  std::uint8_t FirstShown = 0;
  std::uint8_t Count = 0;
  std::uint8_t Changed = 0;
  std::uint8_t LiveMode = 0;
  std::uint8_t CoordMode = 1;  // 1 model, 2 work-plane coordinates
  DataEntryBarHandler Handler = nullptr;

  // Field texts while there are no edit boxes; labels as set.
  std::array<std::string, kDataEntryFields> Texts;
  std::array<std::string, kDataEntryFields> Labels;
  std::array<bool, kDataEntryFields> ReadOnly{};
  // Fields the user typed into: the tool's own values (the pointer's, say)
  // no longer replace them until Enter hands them over, the tool attaches
  // another handler or the field stands for another value.
  std::array<bool, kDataEntryFields> Held{};
  // What the tool last showed in each field: Esc brings it back over a
  // value being typed.
  std::array<std::string, kDataEntryFields> ToolTexts;
};

// The one bar, made at start-up after the status area and destroyed at shutdown.
void CreateDataEntryBar();
void DestroyDataEntryBar();
DataEntryBar* GetDataEntryBar();
bool DataEntryBarExists();

// Operations for tools.
// labels: count labels, then the initial texts of the text fields (field i
// of kind 3 takes entry count + i); null = empty. values: lengths and points
// in inches, angles in degrees; null = zeros. kinds: null = all numbers.
void DataEntryBar_SetFields(int count, const char* const* labels, const double* values, const std::uint8_t* kinds);
void DataEntryBar_SetHandler(DataEntryBarHandler handler, std::int16_t liveMode);
// As DataEntryBar_SetHandler, with the edit boxes of the listed fields disabled.
void DataEntryBar_SetHandlerEx(DataEntryBarHandler handler, const std::int32_t* readOnly, int readOnlyCount,
                               std::int16_t liveMode);
bool DataEntryBar_SetFieldType(int field, std::uint8_t kind);
// Drops the edit focus; a field index becomes the current field.
void DataEntryBar_SetMode(int field);
// Binds the entity (none: forgets it) and selects it alone.
void DataEntryBar_Update(EntData* entity);
void DataEntryBar_ShowEntity(std::int16_t show);
void DataEntryBar_Clear();
void DataEntryBar_SetFlag(std::int16_t flag);
// The bound entity; none when deleted (then forgotten) or, with
// checkVisible, when it is hidden (it stays bound).
EntData* DataEntryBar_GetEntity(std::int16_t checkVisible);
// 1 model coordinates; 0 or 2 work-plane coordinates, 0 also making the
// current plane a copy of the custom plane (made when missing). Nothing
// without a current plane. Answers the earlier mode.
std::int16_t DataEntryBar_SetPlaneIndicator(std::int16_t mode, std::int16_t redraw);
std::int16_t DataEntryBar_GetPlaneIndicator();

// While a view operation takes its own input inside a running tool (Zoom
// Window's rectangle, say), what is typed is no value for the tool: digits
// are not taken into the fields and Enter hands nothing to the handler.
// Nested holds count.
class DataEntryBarTypingHeld {
 public:
  DataEntryBarTypingHeld();
  ~DataEntryBarTypingHeld();
  DataEntryBarTypingHeld(const DataEntryBarTypingHeld&) = delete;
  DataEntryBarTypingHeld& operator=(const DataEntryBarTypingHeld&) = delete;
};
bool DataEntryBar_TypingHeld();

// Operations of the bar's windows, the tool input loop and the keys.
void DataEntryBar_Commit(std::int16_t flag);
void DataEntryBar_AutoCommit();
bool DataEntryBar_TypeKey(char character);
void DataEntryBar_NextField();
void DataEntryBar_Scroll(bool left);
void DataEntryBar_Layout(bool full);
void DataEntryBar_SetLabel(int field, const char* text);
// A click in the host window; true when it hit an indicator and was handled.
bool DataEntryBar_OnClick(std::int16_t x, std::int16_t y);
void DataEntryBar_OnLabelClick(plat::Wnd label);
void DataEntryBar_OnEditFocus(plat::Wnd edit);
void DataEntryBar_OnEditChange(plat::Wnd edit);
bool DataEntryBar_IsLabelHighlighted(plat::Wnd label);
// A control notification in the host window (WM_COMMAND); true when taken.
bool DataEntryBar_OnCommand(int id, int code, plat::Wnd control);

// The field's text as the user sees it, and typing a whole text into it
// (marks the field changed).
std::string DataEntryBar_FieldText(int field);
void DataEntryBar_SetFieldText(int field, const char* text);
// Whether a field was typed into since the values were last taken: a tool
// that follows the pointer in the bar leaves the typing alone meanwhile.
bool DataEntryBar_IsEditing();
// Whether the user typed into the field since Enter or the tool's start
// (DataEntryBar::Held), and the number the field then holds (lengths in
// inches, angles in degrees); false when it is not held or holds no number.
bool DataEntryBar_IsFieldHeld(int field);
bool DataEntryBar_HeldNumber(int field, double* value);
// Whether the keyboard focus is in one of the bar's edit boxes: keys such as
// Ctrl then belong to the typing, not to the tool.
bool DataEntryBar_HasKeyboard();
// Whether the window is one of the bar's edit boxes.
bool DataEntryBar_IsFieldWindow(plat::Wnd wnd);
// A click in a drawing window: the tool goes on with the values typed so
// far, and an Esc that reaches the drawing window after it ends the tool
// instead of taking them back (an Esc in a field still does).
void DataEntryBar_NoteDrawingPress();
// Esc while a value is being typed: the fields typed into since Enter show
// the tool's values again and the keyboard goes back to the current drawing
// window. False when nothing was typed: the Esc is then the tool's.
bool DataEntryBar_DropTyping();

// Forms of a value: shown (document's decimal places) or canonical (16
// places, "." separator).
std::string DataEntryBar_FormatValue(double value, std::uint8_t kind, bool canonical);
