#pragma once
// The frame window's place kept in the preferences file between runs, and
// how a kept place is fitted onto the screens attached now.
#include <string>

struct WindowLayout {
  bool stored = false;  // false: nothing kept (first run or unreadable)
  bool maximized = false;
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// Section "WindowLayout". A missing, partial or impossible entry (empty or
// absurdly large rectangle) answers a layout that is not stored.
WindowLayout ReadWindowLayout(const std::string& iniPath);
void WriteWindowLayout(const std::string& iniPath, const WindowLayout& layout);

// Fits the rectangle into the work area: larger than the area it shrinks to
// it, otherwise it moves just far enough to lie wholly inside. False when
// the area is empty.
bool FitWindowLayout(WindowLayout& layout, int areaLeft, int areaTop, int areaRight, int areaBottom);
