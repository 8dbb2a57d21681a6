#pragma once
// The frame page of the tolerance dialog: the frame arrangement (none, one
// row, two rows, composite) and one line of controls per row, with buttons
// that open the unit basis and datum reference dialogs and show their
// current values.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/zolGDTCtlPage.h"
#include "ui/zolButtons.h"
#include "ui/zolRect.h"

struct GDTDatumRef;

// What a datum button's cell shows of one datum: its letters, a compound
// datum's two letters joined by a dash ("B–C"); empty for none.
std::string DatumCellText(const GDTDatumRef& datum);
// The widths of the three cells of a datum button of the given width, each
// at least what its text needs, the rest shared out; none when the texts
// need more than the button has.
std::optional<std::array<int, 3>> DatumCellWidths(const std::array<int, 3>& needs, int total);

// A picture of one frame arrangement, standing after its radio button;
// pressing it chooses that radio.
class zolFrameBtnControl : public zolDrawnBtnControl {
 public:
  zolFrameBtnControl(zolDialog* dialog, std::int32_t id, std::int32_t radioId, const zolRect& rect);
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;
  std::int32_t RadioId() const { return radio; }

 private:
  void Paint(const zolRect& rect) const;
  std::int32_t radio;
};

class zolGDTFeatureControlCtlPage : public zolGDTCtlPage {
 public:
  static constexpr std::int32_t kPageId = 200;
  enum ControlId : std::int32_t {
    kNoFrame = 304, kSingle = 305, kSinglePicture = 306, kTwoRows = 307, kTwoRowsPicture = 308, kComposite = 309,
    kCompositePicture = 310, kCharacteristic = 311, kShape = 313, kTolerance = 315, kUnitBasis = 317,
    kMaterial = 319, kOther = 321, kProjected = 323, kHeight = 325, kDatums = 327, kFrameGroup = 330,
    kFirstColumnLabel = 340
  };
  // Row 1's control is the row-0 id plus one.
  static constexpr std::int32_t RowId(std::int32_t rowZeroId, int row) { return rowZeroId + row; }

  zolGDTFeatureControlCtlPage(zolDialog* dialog, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  void FillControls() override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  std::int16_t Validate(std::int32_t* faultId) override;

  void UpdateRows();
  void UpdateProjectedHeight();

 private:
  void SetFrameType(std::int16_t type);
  void EditUnitBasis(int row, const zolEvent* event);
  void EditDatums(int row, const zolEvent* event);
  void PaintUnitBasis(int row, const zolEvent* event) const;
  void PaintDatums(int row, const zolEvent* event) const;

  bool rectKept = false;
  zolRect characteristicRect;
  int halfRowDistance = 0;
};
