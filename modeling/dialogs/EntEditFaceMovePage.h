#pragma once
// The Edit Object page of the move-faces feature (subtype 234): its move,
// the vector from defining point 0 to point 1, shown as a distance in the
// document unit and a unit-free direction. Only a selection of one such
// solid shows it.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolFloatControl;

class zolSolFaceMoveEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 67;
  enum ControlId : std::int32_t { kDistance = 3050, kDirX = 3051, kDirY = 3052, kDirZ = 3053 };

  zolSolFaceMoveEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* distance = nullptr;
  zolFloatControl* axes[3] = {};
};

// The pages of features whose one value is a length in the first or third
// parameter double: thickened sheets (subtype 242), offset faces (239) and
// solids of a sketch placed on a face (237, the sketch plane's offset).
class zolSolLengthEditPage : public zolSolidEditPage {
 public:
  zolSolLengthEditPage(zolEntEditDlgC* dialog, std::int32_t pageId, const char* name, std::int32_t flags,
                       std::uint8_t subtype, int param, std::uint32_t caption, std::int32_t fieldId,
                       const zolRect& labelRect, const zolRect& fieldRect);

  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 protected:
  // Writes the new length (inches) into the solid; true when the solid changed.
  virtual bool Write(SolidClass* solid, double inches) const;

  std::uint8_t subtype = 0;
  int param = 0;
  zolFloatControl* field = nullptr;
};

class zolSolThickenEditPage : public zolSolLengthEditPage {
 public:
  static constexpr std::int32_t kPageId = 68;
  static constexpr std::int32_t kThickness = 3100;
  zolSolThickenEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
};

class zolSolOffsetFacePage : public zolSolLengthEditPage {
 public:
  static constexpr std::int32_t kPageId = 82;
  static constexpr std::int32_t kOffset = 3800;
  zolSolOffsetFacePage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

 protected:
  bool Write(SolidClass* solid, double inches) const override;
};

class zolSolSketchEditPage : public zolSolLengthEditPage {
 public:
  static constexpr std::int32_t kPageId = 91;
  static constexpr std::int32_t kOffset = 4200;
  zolSolSketchEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

 protected:
  bool Write(SolidClass* solid, double inches) const override;
};
