#pragma once
// The copying preferences (INI section "Copying"): how a Ctrl-drag copies
// solids and kernel surfaces, and whether a long move of the selection asks
// before it stays. Readers take the edited values; the stored ones are what
// the file held when last read or written.
#include <cstdint>
#include <string>

#include "preferences/zolPrefsGroup.h"

class zolCopyingPrefsGroup : public zolPrefsGroup {
 public:
  static constexpr std::uint16_t kGroupId = 21;
  // Drag-copy modes: 0 and 1 a plain copy, 2 a linked copy.
  static constexpr std::uint32_t kPlainCopy = 0;
  static constexpr std::uint32_t kPlainCopyToo = 1;
  static constexpr std::uint32_t kLinkedCopy = 2;

  zolCopyingPrefsGroup();

  // Each key from the factory file with the built-in default, then from the
  // preferences file with the factory value as default.
  void Load() override;
  void LoadSettings(const std::string& iniPath, const std::string& factoryPath);
  // Writes the keys whose edited value differs from the stored one (every
  // key with ForceWrite).
  void Save() override;
  void SaveToFile(const std::string& iniPath);
  // The values the preferences page offers as factory values.
  void SetFactorySettings();

  // Whether a move of distance (inches) of a selection whose extents have
  // the given diagonal (inches) is long enough to be confirmed: the switch
  // is on and the move exceeds both the percentage of the size and the
  // minimum length (held in the document's unit).
  bool IsLargeMove(double distance, double selectionSize) const;

  std::uint32_t SolidDragCopyMode = 0;
  std::uint32_t SurfaceDragCopyMode = 0;
  std::uint8_t ConfirmMove = 0;
  std::uint32_t MovePercent = 0;
  double MinLength = 0;

 private:
  std::uint32_t storedSolidMode_ = 0;
  std::uint32_t storedSurfaceMode_ = 0;
  std::uint8_t storedConfirm_ = 0;
  std::uint32_t storedPercent_ = 0;
  double storedMinLength_ = 0;
};

extern zolCopyingPrefsGroup* gCopyingPrefs;

// The installed group, or null: readers then use the defaults (no question,
// plain copies).
const zolCopyingPrefsGroup* CurrentCopyingPrefs();
