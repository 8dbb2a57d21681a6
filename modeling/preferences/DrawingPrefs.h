#pragma once
// The preference groups that entity drawing, regeneration and the work plane
// read. Each is null until the preferences create it; readers then use the
// group's defaults.
#include <cstdint>
#include <string>

#include "math/pt3d.h"
#include "math/RGBColor.h"
#include "preferences/zolPrefsGroup.h"

struct zolSelectPrefsGroup {
  RGBColor SelectColor{0, 0, 255};
  std::int16_t HighlightWidth = 1;
  // "SelectMode" of section "Misc": selected entities shown in the
  // selection colour (1) or marked with handle squares at their ends (0).
  std::int16_t SelectByColor = 1;
  std::int16_t PickBoxSize = 8;  // "PickBoxSize", pixels
  std::int16_t SelectSize = 2;   // "SelectSize": growth of highlighted point marks, pixels
  // "AmbPopup": an ambiguous click offers the chooser.
  std::int16_t AmbPopup = 1;
  // "EntireExtents": a window pick takes only entities wholly inside it.
  std::int16_t EntireExtents = 1;

  // "AmbPopup", "EntireExtents" and "PickBoxSize" of section "Select" and
  // "SelectMode" of section "Misc"; a missing or unreadable value keeps the
  // default, a pick box outside 1 to 100 pixels too.
  void LoadPickSwitches(const std::string& iniPath);
};

struct zolGeneralPrefsGroup : public zolPrefsGroup {
  static constexpr std::uint16_t kGroupId = 14;
  static constexpr const char* kSection = "General";
  zolGeneralPrefsGroup();
  // The switches of the user file over the factory file (LoadSwitches).
  void Load() override;
  // The switches that changed, or all of them with ForceWrite.
  void Save() override;

  std::int16_t AutoRegen = 0;
  std::int16_t AerospaceViewDefs = 0;  // "AerospaceViewDefs"
  std::int16_t TriadShown = 1;  // starts as "TriadOnStartup"
  // The world axes at the model origin; starts as "AxisOnStartup".
  std::int16_t AxisShown = 0;
  double NudgeDistance = 0.1;
  std::int16_t ToolCursors = 1;   // "ToolCursors"
  std::int16_t ShortCutKeys = 1;  // "ShortCutKeys"
  std::int16_t ShowToolTips = 1;  // "ToolTips"; 0: no tooltips on palette buttons
  // "Save Last Tool's Option": the tools' last options are read at start-up
  // and written at exit; off, the tools start from their defaults.
  std::int16_t SaveLastToolOption = 1;

  // Also sets the check mark of the work-plane menu's triad item.
  void SetTriadShown(std::int16_t value);
  // Also sets the check mark of the View menu's axis item.
  void SetAxisShown(std::int16_t value);

  // The switches "ToolTips", "ShortCutKeys", "ToolCursors" and "Save Last
  // Tool's Option" of section
  // "General": the user file's value, else the factory file's, else TRUE;
  // the start values of the world axes ("AxisOnStartup", else FALSE) and of
  // the triad ("TriadOnStartup", else TRUE) alike.
  void LoadSwitches(const std::string& iniPath, const std::string& factoryPath);
  // Writes each of them that changed since it was read or last written, or
  // all of them when forced.
  void SaveSwitches(const std::string& iniPath, bool force);

 private:
  std::int16_t writtenToolTips_ = 1, writtenShortCutKeys_ = 1, writtenToolCursors_ = 1;
  std::int16_t writtenSaveLastToolOption_ = 1;
};

struct zolGridPrefsGroup : public zolPrefsGroup {
  static constexpr std::uint16_t kGroupId = 15;
  static constexpr const char* kSection = "Grid";
  zolGridPrefsGroup();
  // The grid's keys are read once every group exists: their defaults
  // follow the document unit.
  void LoadLate() override;
  void Save() override;

  double GridDX = 1.0, GridDY = 1.0;    // "GridDX", "GridDY", inches
  double SnapDX = 0.25, SnapDY = 0.25;  // "SnapDX", "SnapDY", inches
  // How many grid spacings the grid reaches to each side of the origin.
  std::uint16_t SizeX = 3, SizeY = 3;  // "SizeX", "SizeY"
  std::int16_t DisplayAsDots = 0;      // "DisplayAsDots"
  std::uint16_t GridCount = 40;        // "GridCount": kept in the file only
  std::int16_t GridOnAtStart = 0;      // "GridOnAtStart"
  RGBColor GridColor{0, 0, 0};         // "GridColor"
  std::int16_t GridOn = 0;             // never stored; starts as GridOnAtStart
  // Written by the grid drawing: its first and last corner.
  Pt3D FirstCorner, LastCorner;

  bool IsGridOn() const { return GridOn != 0; }
  // Both set the check mark of the work-plane menu's grid item. SetGridOn
  // gives the previous value, ToggleGrid the new one.
  std::int16_t SetGridOn(std::int16_t on);
  std::int16_t ToggleGrid();

  // Each key from the factory file over the built-in default (10 mm steps
  // of 1 mm reaching 10 spacings in metric units, else 1 inch steps of a
  // quarter reaching 3), then from the user's file over that; spacings and
  // steps too small to draw are repaired. The grid is switched as
  // "GridOnAtStart" says.
  void LoadLate(const std::string& iniPath, const std::string& factoryPath, bool metric);
  // Writes each value that changed since it was read or last written, or
  // all of them when forced; true when the colour was written (the view
  // then wants a redraw).
  bool Save(const std::string& iniPath, bool force);

 private:
  struct Stored {
    double GridDX = 1.0, GridDY = 1.0, SnapDX = 0.25, SnapDY = 0.25;
    std::uint16_t SizeX = 3, SizeY = 3;
    std::int16_t DisplayAsDots = 0;
    std::uint16_t GridCount = 40;
    std::int16_t GridOnAtStart = 0;
    RGBColor GridColor{0, 0, 0};
  } written_;
};

extern zolSelectPrefsGroup* gSelectPrefs;
extern zolGeneralPrefsGroup* gGeneralPrefs;
extern zolGridPrefsGroup* gGridPrefs;

// The groups in effect: the installed ones, or the defaults. The selection
// settings are read in place, as drawing asks them of every entity.
const zolSelectPrefsGroup& CurrentSelectPrefs();
const zolGeneralPrefsGroup& CurrentGeneralPrefs();
const zolGridPrefsGroup& CurrentGridPrefs();
