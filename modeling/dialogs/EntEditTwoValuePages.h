#pragma once
// The Edit Object pages of the solids whose editable state is their first
// two parameters: lathe, sweep, parting-line and loft solids. The pages
// differ in the subtype they take, their ids and label texts, whether the
// values are angles, and whether a changed value is written only to the
// solids that differ from it or to every held solid.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolFloatControl;

struct TwoValuePageLayout {
  std::int32_t pageId;
  std::uint8_t subtype;
  std::int32_t firstId, secondId;
  std::uint32_t firstText, secondText;
  // Top and bottom of the second field.
  int secondTop, secondBottom;
  bool angles;
  // Writes a changed value to every held solid, also where it is the same.
  bool overwrite;
};

class zolSolTwoValueEditPage : public zolSolidEditPage {
 public:
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  const TwoValuePageLayout& Layout() const { return layout; }

 protected:
  zolSolTwoValueEditPage(zolEntEditDlgC* dialog, const TwoValuePageLayout& layout, const char* name,
                         std::int32_t flags);

 private:
  const TwoValuePageLayout& layout;
  zolFloatControl* first = nullptr;
  zolFloatControl* second = nullptr;
};

class zolSolLatheEditPage : public zolSolTwoValueEditPage {
 public:
  static constexpr std::int32_t kPageId = 42, kFirst = 1800, kSecond = 1801;
  zolSolLatheEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
};

class zolSolSweepEditPage : public zolSolTwoValueEditPage {
 public:
  static constexpr std::int32_t kPageId = 44, kFirst = 1900, kSecond = 1901;
  zolSolSweepEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
};

class zolSolPartingEditPage : public zolSolTwoValueEditPage {
 public:
  static constexpr std::int32_t kPageId = 39, kFirst = 1651, kSecond = 1652;
  zolSolPartingEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
};

class zolSolLoftEditPage : public zolSolTwoValueEditPage {
 public:
  static constexpr std::int32_t kPageId = 80, kFirst = 3701, kSecond = 3702;
  zolSolLoftEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
};
