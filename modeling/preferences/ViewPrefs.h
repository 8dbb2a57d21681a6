#pragma once
// The view settings of the preferences file: the scale a view takes when
// there is nothing to fit, and the mouse switch that swaps the directions of
// the zooms at the cursor.
#include <cstdint>
#include <string>

struct zolViewPrefs {
  double ModelStartScale = 1.0;  // "Misc", "ModelStartScale"
  std::int16_t InvertMouse = 0;  // "Mouse", "InvertMouse"

  // Reads both from the file; a start scale that is no positive, finite
  // number keeps 1.0.
  void Load(const std::string& iniPath);
};

// The program's settings, read by LoadPreferences.
zolViewPrefs& ViewPrefs();
