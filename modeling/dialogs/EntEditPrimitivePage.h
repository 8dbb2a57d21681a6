#pragma once
// The pages of the primitive solids. Every page takes the three subtypes of
// one primitive family, lays out a label and a field per row of its table,
// and differs from the others only in how it reads and writes a solid's
// values. Values sit in slots numbered in the page's check order (the order
// in which Apply reads and validates them); the centre, where a page has
// one, is read before every slot.
#include <array>
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

// The values of one solid as a primitive page sees them: lengths in inches,
// radii (never diameters), the number of sides, the centre.
struct PrimitiveValues {
  std::array<double, 4> v{};
  std::int16_t sides = 0;
  Pt3D centre;
};

struct PrimitiveFieldRow {
  enum Role : std::uint8_t { kValue, kCount, kCentreX, kCentreY, kCentreZ };
  std::uint32_t label;
  std::array<int, 4> labelRect;
  std::int32_t id;
  std::array<int, 4> fieldRect;
  Role role;
  SolidFieldUnit unit;
  // Check-order position of a value row.
  std::int8_t slot;
  bool validated;
};

struct PrimitivePageLayout {
  std::int32_t pageId;
  // Mode 0 subtype of the family; the page takes it and the next two.
  std::uint8_t firstSubtype;
  const PrimitiveFieldRow* rows;
  int rowCount;
};

class zolSolPrimitiveEditPage : public zolSolidEditPage {
 public:
  static constexpr int kMaxSlots = 4;

  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  // What the fields show after FillControls, for tests: the slot's value
  // as shown, or whether it is mixed.
  const SolidParamSlot& Slot(int i) const { return slots[static_cast<std::size_t>(i)]; }
  const PointFieldGroup& Centre() const { return centre; }

 protected:
  zolSolPrimitiveEditPage(zolEntEditDlgC* dialog, const PrimitivePageLayout& layout, const char* name,
                          std::int32_t flags);

  // The solid's values.
  virtual void Read(const SolidClass* solid, PrimitiveValues* out) const = 0;
  // Writes the typed values the flags name (changed slots, a changed count,
  // the centre axes whose keep flag is 0) over the solid's own.
  struct Changes {
    PrimitiveValues typed;
    std::array<bool, kMaxSlots> slot{};
    bool sides = false;
    std::array<std::int16_t, 3> keepAxis{1, 1, 1};
    bool AnySlot() const { return slot[0] || slot[1] || slot[2] || slot[3]; }
  };
  virtual void Write(SolidClass* solid, const Changes& changes) const = 0;

  // The typed value where the slot changed, else the solid's own.
  static double Pick(const Changes& c, int i, double own) {
    const auto at = static_cast<std::size_t>(i);
    return c.slot[at] ? c.typed.v[at] : own;
  }
  static Pt3D PickCentre(const Changes& c, const Pt3D& own);

 private:
  bool HasCentre() const;
  bool HasCount() const;

  const PrimitivePageLayout& pageLayout;
  std::array<SolidParamSlot, kMaxSlots> slots{};
  std::array<SolidFieldUnit, kMaxSlots> units{};
  std::array<bool, kMaxSlots> validated{};
  std::array<zolUserObj*, kMaxSlots> fields{};
  int slotCount = 0;
  SolidCountSlot sides;
  zolUserObj* sidesField = nullptr;
  PointFieldGroup centre{0};
};

// The eight pages; each is built with (dialog, page name, flags).
#define ZOL_PRIMITIVE_PAGE(ClassName)                                                        \
  class ClassName : public zolSolPrimitiveEditPage {                                         \
   public:                                                                                   \
    static const PrimitivePageLayout kLayout;                                                \
    ClassName(zolEntEditDlgC* dialog, const char* name, std::int32_t flags)                  \
        : zolSolPrimitiveEditPage(dialog, kLayout, name, flags) {}                           \
                                                                                             \
   protected:                                                                                \
    void Read(const SolidClass* solid, PrimitiveValues* out) const override;                 \
    void Write(SolidClass* solid, const Changes& changes) const override;                    \
  };

ZOL_PRIMITIVE_PAGE(zolSolSphereEditPage)
ZOL_PRIMITIVE_PAGE(zolSolBlockEditPage)
ZOL_PRIMITIVE_PAGE(zolSolCylinderEditPage)
ZOL_PRIMITIVE_PAGE(zolSolConeEditPage)
ZOL_PRIMITIVE_PAGE(zolSolTorusEditPage)
ZOL_PRIMITIVE_PAGE(zolSolPyramidEditPage)
ZOL_PRIMITIVE_PAGE(zolSolPrismEditPage)
ZOL_PRIMITIVE_PAGE(zolSolEllipsoidEditPage)

#undef ZOL_PRIMITIVE_PAGE
