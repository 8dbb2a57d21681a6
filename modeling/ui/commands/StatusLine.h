#pragma once
// The status line of the main window: a message at the left and the
// coordinate fields, drawn into the status-line window.
#include <cstdint>

#include "plat/types.h"

class StatusLine {
 public:
  static constexpr int kMessageSize = 257;
  static constexpr std::uint32_t kBackground = 0xFFD4D0C8;

  StatusLine();
  ~StatusLine() = default;
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  // Ends the progress display of that kind (see ShowProgress).
  static void Update(std::int16_t kind);

  void Draw();
  // Takes the window's present size when it changed since the layout.
  void FollowWindowSize();
  // The coordinate fields are not built: their layout reports so once.
  void DrawCoordinateLabels();
  // Shows the cursor's position on the work plane in the current unit: x and
  // y are the cursor in the current drawing window (modes 0 and 1); mode 2
  // shows the last position again, redrawn, as after a change of unit.
  void ShowCoordinates(std::int16_t mode, std::int16_t x, std::int16_t y);
  void SetMessage(const char* text);
  plat::Wnd GetWindow() const;

  std::int16_t left = 0, right = 0, top = 0, bottom = 0;
  char message[kMessageSize] = {};
  static constexpr int kCoordinateSize = 40;
  // X, Y and Z of the last cursor position, as shown.
  char coordinates[3][kCoordinateSize] = {};
  double cursor[3] = {};
  std::int16_t messageOrigin = 8;
  std::int16_t textLine = 0;
  std::int16_t windowIndex = -1;  // the status-line window, -1 when there is none
};

// Creates the status-line window at the top of the frame's client area
// (once; nothing without a frame).
void CreateStatusLineWindow();
// Its window index, or -1.
short StatusLineWindowIndex();

// The status line object of the main window, or none.
StatusLine* GetStatusLine();
void CreateStatusLine();
// Fits the status line to its window.
void LayoutStatusLine();
// Deletes the status line and the progress dialog.
void DestroyStatusLine();
