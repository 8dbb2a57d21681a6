#pragma once
// The datum references of one frame row: primary, secondary and tertiary,
// each none, a single datum or a compound one, with letters and modifiers.
// The dialog edits a copy and writes all three back only on accept.
#include <array>
#include <cstdint>

#include "dimensions/GDTFrameData.h"
#include "ui/zolDialog.h"

class zolDatumRefDlgC : public zolDialog {
 public:
  enum ControlId : std::int32_t {
    kWhichGroup = 101, kPrimary = 102, kSecondary = 103, kTertiary = 104, kKindGroup = 105, kNone = 106,
    kSingle = 107, kCompound = 108, kFirstLetters = 109, kFirstModifier = 110, kDash = 111, kSecondLetters = 112,
    kSecondModifier = 113
  };
  using Datums = std::array<GDTDatumRef, 3>;

  zolDatumRefDlgC(zolUserObj* parent, Datums* datums, std::uint32_t value, std::uint32_t style);
  ~zolDatumRefDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void UpdateFields();
  void UpdateKindRadios();
  void UpdateAcceptButton();

  const Datums& Working() const { return working; }
  int Edited() const { return edited; }

 private:
  void TakeLetters(std::int32_t fieldId);

  Datums* caller;
  Datums working;
  int edited = 0;
};

// Whether the three references may be accepted: every one up to the first
// of kind -1 has valid letters (both sets for a compound datum).
bool DatumRefsAcceptable(const std::array<GDTDatumRef, 3>& datums);
