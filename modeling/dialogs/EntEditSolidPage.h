#pragma once
// The base of the Edit Object pages that edit solids. A selection entry is
// offered as the solid it stands for (a face picked on a feature stands for
// the feature's solid), each solid once. The helpers here hold what the
// solid pages share: one merged value per field, shown in the document unit
// (a diameter as twice the stored radius), read back only when the user
// changed it, refused with a message when a size is too small, and written
// to every held solid after its undo record, marking it out of date for the
// dialog's rebuild.
#include <cstdint>
#include <functional>

#include "dialogs/EntEditPage.h"

class SolidClass;
class zolEditControl;
struct zolRect;

// How a field shows the value it stands for.
enum class SolidFieldUnit : std::uint8_t {
  kLength,    // inches, shown in the document unit
  kDiameter,  // a radius in inches, shown as twice it in the document unit
  kPlain,     // a number without unit
};

// One numeric field's merged value. While loading the value is the solid's
// (a radius for a diameter field, inches for lengths); from FillControls on
// it is the value as the field shows it.
struct SolidParamSlot {
  double value = 0;
  std::int16_t mixed = 0;

  // The first solid gives the value; a later one that differs by 1e-8 or
  // more makes the slot mixed.
  void Merge(double v, bool first);
};

// A count field's merged value (number of sides); -1 when mixed.
struct SolidCountSlot {
  std::int16_t value = 0;
  void Merge(std::int16_t v, bool first);
};

class zolSolidEditPage : public zolEntEditCtlPage {
 public:
  // Sizes whose magnitude is below this are refused.
  static constexpr double kSmallestSize = 0.0001;
  static constexpr std::uint32_t kTextTooSmall = 4652, kTextTitle = 2388;

  zolSolidEditPage(zolEntEditDlgC* dialog, std::int32_t id, const char* name, std::int32_t flags);

  // Offers the solid the entry stands for; false when it is held already.
  bool CollectFromSelection(const SelectSet* selection, int index) override;

 protected:
  // Creates a right-aligned label (id -1) and an empty edit field.
  zolEditControl* AddLabelAndField(std::uint32_t labelText, const zolRect& labelRect, std::int32_t fieldId,
                                   const zolRect& fieldRect);
  // Right-aligned label with its text from the language file.
  zolControl* AddLabel(std::int32_t id, std::uint32_t text, const zolRect& rect);

  // Shows the slot in the field: a mixed slot shows nothing and holds 0,
  // otherwise the value converted for display; the slot keeps the value as
  // shown.
  static void ShowSlot(zolUserObj* field, SolidParamSlot& slot, SolidFieldUnit unit);
  static void ShowCount(zolUserObj* field, SolidCountSlot& slot);
  // Reads what the user typed: true, with the value in the solid's terms
  // (inches, a radius for a diameter field), when the field changed and the
  // value is accepted. A size whose magnitude is below kSmallestSize is
  // refused with the message when validated is set.
  bool ReadSlot(zolUserObj* field, const SolidParamSlot& slot, SolidFieldUnit unit, bool validated,
                double* out) const;
  // A count that reads as a 16-bit integer of at least 3 and differs from
  // the one shown; anything else is ignored without a message.
  static bool ReadCount(zolUserObj* field, const SolidCountSlot& slot, std::int16_t* out);
  void RefuseSize() const;
  // Records each held solid for undo and lets write change it; a solid that
  // write answers true for is marked out of date with its dependants.
  void WriteEachSolid(const std::function<bool(SolidClass*)>& write) const;
};
