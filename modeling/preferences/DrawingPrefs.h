#pragma once
// The preference groups that entity drawing, regeneration and the work plane
// read. Each is null until the preferences create it; readers then use the
// group's defaults.
#include <cstdint>
#include <string>

#include "math/pt3d.h"
#include "math/RGBColor.h"
#include "preferences/zolPrefsGroup.h"

struct zolSelectPrefsGroup : public zolPrefsGroup {
  static constexpr std::uint16_t kGroupId = 16;
  static constexpr const char* kSection = "Select";
  zolSelectPrefsGroup();
  // Every key of the user file over the factory file over the built-in
  // value; the transparency is applied at once.
  void Load() override;
  // The keys that changed, or all of them with ForceWrite.
  void Save() override;

  RGBColor SelectColor{255, 0, 0};  // "SelectColor"
  std::int16_t NameTracking = 1;    // "NameTracking": kept in the file only
  // "AmbPopup": an ambiguous click offers the chooser.
  std::int16_t AmbPopup = 1;
  // "EntireExtents": a window pick takes only entities wholly inside it.
  std::int16_t EntireExtents = 1;
  std::int16_t PickBoxSize = 8;  // "PickBoxSize", pixels
  // "SelectSize": the extra line width of highlighted entities and the
  // growth of highlighted point marks, pixels.
  std::int16_t SelectSize = 1;
  // "SelectTransparency", percent 0 to 100; the default follows the
  // highlight alpha in effect.
  double SelectTransparency = 12800.0 / 255.0;
  // "SelectMode" of section "Misc", copied here by the manager: selected
  // entities shown in the selection colour (1) or marked with handle
  // squares at their ends (0).
  std::int16_t SelectByColor = 1;

  // Reads section "Select"; a pick box outside 1 to 100 pixels keeps the
  // built-in size, a transparency outside 0 to 100 is clamped.
  void Load(const std::string& iniPath, const std::string& factoryPath);
  void Save(const std::string& iniPath, bool force);

 private:
  struct Stored {
    RGBColor SelectColor{255, 0, 0};
    std::int16_t NameTracking = 1, AmbPopup = 1, EntireExtents = 1, PickBoxSize = 8, SelectSize = 1;
    double SelectTransparency = 12800.0 / 255.0;
  } written_;
};

// The drawing library's highlight alpha (0..255) in effect; 128 until it is
// installed.
void SetSelectionAlphaHook(float (*alpha)());
float CurrentSelectionAlpha();

struct zolGeneralPrefsGroup : public zolPrefsGroup {
  static constexpr std::uint16_t kGroupId = 14;
  static constexpr const char* kSection = "General";
  zolGeneralPrefsGroup();
  // Every key of the user file over the factory file over on (Load of the
  // paths); the axis and triad start as their start-up switches say.
  void Load() override;
  // The keys that changed, or all of them with ForceWrite.
  void Save() override;

  std::int16_t AxisShown = 0;   // starts as "AxisOnStartup"
  std::int16_t TriadShown = 1;  // starts as "TriadOnStartup"
  std::int16_t ToolTips = 1;    // "ToolTips"; 0: no tooltips on palette buttons
  std::int16_t ShortCutKeys = 1;  // "ShortCutKeys"
  std::int16_t ToolCursors = 1;   // "ToolCursors"
  // "AutoRegen": dependent entities are regenerated after a change.
  std::int16_t AutoRegen = 1;
  std::int16_t SaveDlgPos = 1;     // "SaveDlgPos"
  std::int16_t SavePalletPos = 1;  // "SavePalletPos"
  std::int16_t AxisOnStartup = 1;   // "AxisOnStartup"
  std::int16_t TriadOnStartup = 1;  // "TriadOnStartup"
  std::int16_t AerospaceViewDefs = 0;  // "AerospaceViewDefs"; on when neither file has it
  double NudgeDistance = 0.0;  // "NudgeDistance", inches
  // "Save Last Tool's Option": the tools' last options are read at start-up
  // and written at exit; off, the tools start from their defaults.
  std::int16_t SaveLastToolOption = 1;

  // At quit: the window layout is stored while "SavePalletPos" is on.
  void Apply() override;
  // The window and palette layout, kept in the group's file (sections
  // "PalletPositions", "PenColor" and "FillColor") through the shell's
  // hooks; without them there are no windows and nothing happens.
  void SaveLayout();
  // reset 0 at start-up, 1 for the layout reset.
  void RestoreLayout(std::uint8_t reset);
  // The drawing window at the table index by the stored "DrawWin"; a null
  // path is the group's own file.
  void PlaceDrawingWindow(std::int16_t index, const char* iniPath = nullptr);
  // Stores the layout, forgets it and puts every window back as at a first
  // start (the general page's reset button).
  void ResetLayout();

  // Also sets the check mark of the work-plane menu's triad item.
  void SetTriadShown(std::int16_t value);
  // Also sets the check mark of the View menu's axis item.
  void SetAxisShown(std::int16_t value);

  // The stored keys in the order they are read and written.
  static constexpr int kSwitchCount = 10;
  // Reads every key of section "General"; an unreadable nudge distance
  // keeps the factory value.
  void Load(const std::string& iniPath, const std::string& factoryPath);
  // Writes each key that changed since it was read or last written, or all
  // of them when forced; a written "AerospaceViewDefs" rebuilds the
  // standard views at once.
  void Save(const std::string& iniPath, bool force);

 private:
  std::int16_t* Switch(int index);
  std::int16_t written_[kSwitchCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  double writtenNudge_ = 0.0;
};

// What the shell does with the window layout in a settings file.
struct WindowLayoutHooks {
  void (*save)(const std::string& iniPath) = nullptr;
  void (*restore)(const std::string& iniPath, bool reset) = nullptr;
  void (*placeDrawingWindow)(std::int16_t index, const std::string& iniPath) = nullptr;
  void (*arrangeFactory)() = nullptr;
  void (*reset)(const std::string& iniPath) = nullptr;
};
void SetWindowLayoutHooks(const WindowLayoutHooks& hooks);
const WindowLayoutHooks& GetWindowLayoutHooks();
// The factory arrangement of the program windows, at once; not stored.
void ArrangeFactoryLayout();

// The display library's rebuild of the standard views and work planes for
// the convention (0 standard, 1 aerospace); none until it is installed.
void SetStandardViewConventionHook(void (*rebuild)(std::int16_t aerospace));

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
  // Written by the grid drawing: the minimum and maximum corner of the grid
  // last drawn.
  Pt3D GridExtents[2];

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
  // all of them when forced; true when the colour was written (the view is
  // then redrawn).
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

// The shell's redraw of the current drawing window's view (its command
// 1000) after a new grid colour; none until it is installed.
void SetGridRedrawHook(void (*redraw)());

extern zolSelectPrefsGroup* gSelectPrefs;
extern zolGeneralPrefsGroup* gGeneralPrefs;
extern zolGridPrefsGroup* gGridPrefs;

// The groups in effect: the installed ones, or the defaults. The selection
// settings are read in place, as drawing asks them of every entity.
const zolSelectPrefsGroup& CurrentSelectPrefs();
const zolGeneralPrefsGroup& CurrentGeneralPrefs();
const zolGridPrefsGroup& CurrentGridPrefs();
