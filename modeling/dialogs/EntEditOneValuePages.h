#pragma once
// Three Edit Object pages of one numeric field each: the offset of
// assemblies (all but connections), the scale of drawing views and the
// distance of the offset constraints of constraint sketches.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolFloatControl;

class zolAssemblyEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 74;
  static constexpr std::int32_t kLabel = 3400, kOffset = 3401;
  // The assembly subtype, and the connection type, which has no offset.
  static constexpr std::uint8_t kAssemblySubType = 45;
  static constexpr std::int16_t kConnectionType = 5;

  zolAssemblyEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* offset = nullptr;
};

class zolAuxViewEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 77;
  static constexpr std::int32_t kLabel = 3550, kScale = 3551;
  static constexpr std::uint32_t kTextZeroScale = 2387, kTextZeroScaleTitle = 6753;

  zolAuxViewEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* scale = nullptr;
};

class zolDcmOffsetEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 93;
  static constexpr std::int32_t kDistance = 4240;

  zolDcmOffsetEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* distance = nullptr;
};
