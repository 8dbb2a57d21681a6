/*
 * Fills the view settings from the preferences file, with 1.0 for an unusable start scale, and
 * owns their program-wide instance, built on first use.
 */
#include "preferences/ViewPrefs.h"

#include <cmath>

#include "base/IniFile.h"

void zolViewPrefs::Load(const std::string& iniPath) {
  const IniFile file(iniPath, false);
  const double scale = file.GetDFLOAT("Misc", "ModelStartScale", 1.0);
  ModelStartScale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
  InvertMouse = file.GetBool("Mouse", "InvertMouse", false) ? 1 : 0;
}

zolViewPrefs& ViewPrefs() {
  static zolViewPrefs prefs;
  return prefs;
}
