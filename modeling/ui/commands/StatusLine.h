#pragma once
// The status line: the band across the top of the main window in which the
// running tool prompts and reports, and offers up to ten option fields:
// check boxes, choice boxes over the choice lists and icon buttons. A click
// on a field that notifies raises ToolChanged to kStatusFieldChanged; the
// tool's loop consumes it with StatusLine::PollFieldChange and goes on with
// the new options. The line also shows the cursor's coordinates.
//
// A tool uses it in one order: Init, SetField for fields 0, 1, 2 ...,
// ClearSelection, Draw, its input loop (prompts through ShowStatusMessage,
// PollFieldChange after each pass), Clear at the end.
#include <array>
#include <cstdint>
#include <memory>

#include "math/RGBColor.h"
#include "plat/types.h"

// Field kinds.
constexpr std::uint8_t kStatusCheckBox = 2;
constexpr std::uint8_t kStatusChoiceBox = 6;
constexpr std::uint8_t kStatusIconButton = 8;
// The value of ToolChanged that says an option field was changed.
constexpr std::uint8_t kStatusFieldChanged = 2;
constexpr std::uint8_t kNoTypedFocus = 255;

class StatusLine {
 public:
  static constexpr int kFields = 10;
  static constexpr int kHelpSize = 255;    // 254 characters and the terminator
  static constexpr int kPromptSize = 255;
  static constexpr int kMessageSize = 256;  // a message after substitution
  static constexpr int kLabelSize = 30;
  static constexpr int kChoiceTextSize = 60;
  static constexpr std::uint32_t kBackground = 0xFFD4D0C8;

  struct Box {
    std::int16_t left = 0, right = 0, top = 0, bottom = 0;
    // Strictly inside: the edges themselves belong to no field.
    bool Contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
    bool operator==(const Box&) const = default;
  };

  StatusLine();
  ~StatusLine() = default;
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  // --- fields ---------------------------------------------------------------
  // Every slot out of use with value 0 and group 0, no fields, no pressed
  // field, messages from x 5. Draws nothing.
  void Init();
  // Defines field index (0 to 9; others are ignored) after the fields before
  // it. kind: kStatusCheckBox, kStatusChoiceBox (group is its list id) or
  // kStatusIconButton (value is its bitmap id); an unknown kind takes no
  // room. Drawn at the next Draw.
  void SetField(std::uint8_t kind, std::uint8_t index, std::uint8_t notify, double value, std::uint8_t group,
                const char* label, const char* help);
  void ClearSelection() { typedFocus = kNoTypedFocus; }
  // The field's value (unchanged for an index above 9); text is not written.
  void GetField(std::uint8_t index, double* value, char* text) const;
  // A new value for the field, then the line is drawn again.
  void SetFieldValues(std::uint8_t index, double value, const char* text);
  // Erases the band and takes every field out of use; the prompt, values and
  // the pressed field stay for the tool to read.
  void Clear();
  // ToolChanged as it is; a field change (2) is consumed (0 is left behind).
  static std::uint8_t PollFieldChange();

  // --- drawing and messages ----------------------------------------------------
  void Draw();
  // Type 1 shows and keeps a prompt, 2 and 4 only show, 5 shows the kept
  // prompt again. The text is already substituted.
  void ShowMessage(short type, const char* text);

  // --- input -------------------------------------------------------------------
  // A press at client point (x, y) of a program window. False when it is not
  // the status window or lies below the band; else the fields under it are
  // acted on and true is returned: the press does not reach the tool.
  bool OnClick(short window, short x, short y);
  // The pointer over the status window at screen point (x, y): the field's
  // help text becomes the tool tip.
  void OnMouseMove(short x, short y);
  // No field takes typed entry: every key and Tab are declined.
  bool OnTypedKey(std::uint8_t) const { return false; }

  // --- coordinates ---------------------------------------------------------------
  // Mode 1 shows the work-plane point under the cursor point (x, y) of the
  // current drawing window, mode 10 the drafting assistant's snapped point,
  // mode 2 draws the labels first and shows the last point again. A point
  // shown last is not drawn again; (0, 0) is never a point. The values stand
  // in the status area's X, Y and Z boxes.
  void ShowCoordinates(std::int16_t mode, std::int16_t x, std::int16_t y);
  void DrawCoordinateLabels();
  // The kept X, Y and Z in their boxes (nothing without a status area).
  void DrawCoordinateValues() const;

  // Ends the progress display of that kind (see ShowProgress).
  static void Update(std::int16_t kind);
  // Takes the window's present size when it changed since the layout.
  void FollowWindowSize();
  void FreeHelpTexts();
  plat::Wnd GetWindow() const;
  // The message shown last, after substitution.
  void SetMessage(const char* text);

  // Help texts, one buffer per slot; a slot without one shows no tip.
  std::array<std::unique_ptr<char[]>, kFields> help;
  std::int16_t left = 0, right = 0, top = 0, bottom = 0;
  char prompt[kPromptSize] = {};
  std::int16_t msgX = 5;
  std::array<std::uint8_t, kFields> listIds{};
  std::uint8_t fieldCount = 0;
  std::uint8_t PressedField = 0;
  std::uint8_t typedFocus = kNoTypedFocus;
  std::array<Box, kFields> fields{};
  char labels[kFields][kLabelSize] = {};
  std::array<double, kFields> values{};
  std::array<std::uint8_t, kFields> kinds{};
  std::array<std::uint8_t, kFields> groups{};
  std::array<std::uint8_t, kFields> notify{};
  std::array<std::uint8_t, kFields> inUse{};
  std::int16_t textLine = 0;  // the message baseline
  std::array<Box, 3> coordinateBoxes{};

  char message[kMessageSize] = {};
  static constexpr int kCoordinateSize = 40;
  // X, Y and Z of the last cursor position, as shown.
  char coordinates[3][kCoordinateSize] = {};
  double cursor[3] = {};
  std::int16_t windowIndex = -1;  // the status-line window, -1 when there is none
};

// The status line's background: the system menu colour, taken when the
// status window first gets a background colour.
extern RGBColor gStatusBkColor;
// The one status line, or none before StatusLine_Create and after
// StatusLine_Destroy.
extern StatusLine* gStatusLine;

// Creates the status window at the top of the frame's client area, 41
// pixels high (once; nothing without a frame).
void CreateStatusWindow();
// Its window index, or -1.
short StatusLineWindowIndex();

// The status area's grey, under its fields and the coordinate labels.
inline constexpr RGBColor kStatusAreaBackground{192, 192, 192};
// The X, Y and Z boxes in the status area, right of its fields, each wide
// enough for a length with that many decimal places.
std::array<StatusLine::Box, 3> CoordinateBoxesFor(std::int16_t places);

StatusLine* GetStatusLine();
// Creates the status line when there is none, lays it out and draws it.
void StatusLine_Create();
// Fits the band to the status window, draws the line under it and the
// coordinate labels.
void StatusLine_Layout();
// Deletes the status line and the progress dialog.
void StatusLine_Destroy();

// Older names of the same operations.
inline void CreateStatusLineWindow() { CreateStatusWindow(); }
inline void CreateStatusLine() { StatusLine_Create(); }
inline void LayoutStatusLine() { StatusLine_Layout(); }
inline void DestroyStatusLine() { StatusLine_Destroy(); }
