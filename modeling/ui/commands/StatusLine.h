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
  // The coordinate fields are not built: their layout reports so once.
  void DrawCoordinateLabels();
  void SetMessage(const char* text);
  plat::Wnd GetWindow() const;

  std::int16_t left = 0, right = 0, top = 0, bottom = 0;
  char message[kMessageSize] = {};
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
