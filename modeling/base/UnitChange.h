#pragma once
// What follows a change of the current length unit: the pen pop-ups, the text
// and dimension size presets, the open Edit Object dialog and the status
// line's coordinates show lengths in the new unit. The interface installs the
// operations; those not installed do nothing.

struct UnitChangeHooks {
  void (*reloadPenPopups)() = nullptr;
  void (*updateTextSizePresets)() = nullptr;
  void (*updateDimensionPresets)() = nullptr;
  // Reloads the Edit Object dialog with the current selection.
  void (*refreshEditDialog)() = nullptr;
  // Redraws the status line's coordinates.
  void (*showCoordinates)() = nullptr;
};

// Answers the hooks installed before.
UnitChangeHooks SetUnitChangeHooks(const UnitChangeHooks& hooks);

// Runs the installed operations in the order of the members above.
void NotifyUnitsChanged();
