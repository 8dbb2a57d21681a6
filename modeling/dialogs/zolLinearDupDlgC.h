#pragma once
// The Linear Duplicate dialog: a count of columns with the offset between
// neighbouring columns, and a count of rows with their spacing, each typed
// per copy or as the total over all copies; the record holds per-copy
// vectors in inches after OK. A column offset that leaves the current work
// plane is refused with a message and the dialog stays open; every other
// entry that cannot be used keeps OK disabled. The settings section is read
// when the dialog opens and written only by OK.
#include <cstdint>
#include <memory>

#include "math/pt3d.h"
#include "ui/zolDialog.h"

class IniFile;
class zolInputSetLength;

class zolLinearDupDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kColGroup = 101, kNumColsLabel = 102, kNumCols = 103, kColXLabel = 104, kColX = 105,
                                kColYLabel = 106, kColY = 107, kColZLabel = 108, kColZ = 109, kColTotal = 110,
                                kColPerCopy = 111, kRowGroup = 112, kNumRowsLabel = 113, kNumRows = 114,
                                kRowSpaceLabel = 115, kRowSpace = 116, kRowDirX = 117, kRowDirY = 118,
                                kRowDirZ = 119, kRowTotal = 120, kRowPerCopy = 121, kAssoc = 122;
  static constexpr const char* kSection = "Linear Duplicate";

  zolLinearDupDlgC(std::uint32_t numCols, Pt3D deltaCol, std::uint32_t numRows, Pt3D deltaRow,
                   std::int16_t assocDups, std::uint32_t value, std::uint32_t style);
  ~zolLinearDupDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Off disables the associative check box.
  void EnableAssoc(std::int16_t on);
  // The OK test over the fields as they stand.
  bool IsValid();

  std::uint32_t NumCols = 5;
  std::uint32_t NumRows = 3;
  Pt3D DeltaCol;
  Pt3D DeltaRow;
  std::int16_t AssocDups = 0;

 private:
  void OnOpen();
  void LoadSettings(const IniFile& file, bool* colTotal, bool* rowTotal, bool* rowNegative);
  // False, with the message shown and nothing written, when the column
  // offset leaves the work plane.
  bool OnOK();
  bool ReadCount(std::int32_t id, std::uint32_t* count);
  bool FieldsEvaluate();
  // A field's number, 0 for one that does not evaluate.
  double FieldValue(std::int32_t id);
  // Checks the radio button and unchecks its partner.
  void CheckRadio(std::int32_t id);
  bool RadioChecked(std::int32_t id) const;
  void SetField(std::int32_t id, double value);
  void EnableGroup(std::int32_t countId, bool on);
  void UpdateOk() { EnableControl(kIdOk, IsValid() ? 1 : 0); }

  std::unique_ptr<zolInputSetLength> colSet_, rowSet_;
  bool assocEnabled_ = true;
};

// Whether a column offset stays in the plane of the axes: its cross
// products with them lie along the normal (a zero offset always stays).
bool LinearOffsetInPlane(const Pt3D& offset, const Pt3D& xAxis, const Pt3D& yAxis, const Pt3D& normal);
