/*
 * Reads the sheets of an older file and turns their views into drawing views in the import's
 * target list. ReadSheet takes a sheet's head, calls ReadSheetView for each view and then takes
 * the fields stored behind them, so the stream must be consumed in exactly that order. A view that
 * is readable but cannot be built is only counted as lost, while a stream failure ends the sheet.
 * Each view that is made goes to AddReadSheetView with its model and tag. The Exchange functions
 * serve both directions, and WriteSheetView writes through them too.
 */
#include "files/tarvexread/OldSheets.h"

#include <cmath>
#include <memory>

#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldSheetViewContent.h"
#include "files/tarvexread/OldViewCamera.h"

namespace tarvex {
namespace {

constexpr std::int16_t kOldSheetsFileClass = 60;

// Adds two field results so that a failure sticks: once either is negative the sum stays -1, and a
// chain of reads needs one test at its end.
int OldSheetsSum(int a, int b) { return a < 0 || b < 0 ? -1 : a + b; }

std::uint16_t Level(OldFormatStream& stream) { return ClassVersion(stream, kOldSheetsFileClass, 12); }

// A view that cannot be made: itself and at most every entity of its
// model it would have copied are left out.
bool LoseView(std::int32_t model) {
  // Starts at 1 for the view itself. The upper 16 bits of TagId are compared with the model, so
  // 0x00020005 counts for model 2; a model outside 0 to 0x7FFF counts every entity in the list.
  std::int32_t entities = 1;
  if (const zolList* targets = CurrentImport().targetList)
    for (int i = 0; i < targets->Count(); ++i)
      if (const auto* e = static_cast<const EntData*>(targets->Get(i));
          e && (model < 0 || model > 0x7FFF || (e->TagId >> 16) == model))
        ++entities;
  // True lets the caller go on: the view's record is already consumed, so the next one can still
  // be read.
  CurrentImport().sheetViewEntitiesLost += entities;
  return true;
}

}  // namespace

// Returned by reference so that callers can set or replace the list; it is null until one does.
zolList*& ViewCopyList() {
  static zolList* list = nullptr;
  return list;
}

// Starts false and ReadSheet only ever turns it true. The value is shared by the whole process, so
// it outlasts an import unless it is cleared.
bool& HasSheetViews() {
  static bool any = false;
  return any;
}

int ExchangeMatrix16(Matrix16& matrix, OldFormatStream& stream) { return ExchangeFields(stream, "16d", matrix.data()); }

int ExchangeViewFrames(OldViewRecord& view, OldFormatStream& stream) {
  // The stream holds the eye as a point, the record as an offset from the target. With target
  // (1,0,0) and offset (0,0,1) the stored eye is (1,0,1). The offset is taken again after the
  // exchange because reading changes both eye and target.
  Pt3D eye = view.target + view.eyeOffset;
  int result = ExchangeFields(stream, "d2d3d3d3d", &view.scale, view.pan, &eye.x, &view.target.x, &view.up.x);
  view.eyeOffset = eye - view.target;
  for (Matrix16& m : view.matrices) result = OldSheetsSum(result, ExchangeMatrix16(m, stream));
  if (stream.Reading() && result >= 0) {
    // On reading, the scale-and-pan matrix wins over the separate scale and pan fields read just
    // before: element 0 is the scale, 3 and 7 are the pan in x and y.
    const Matrix16& scaleAndPan = view.matrices[2];
    view.scale = scaleAndPan[0];
    view.pan[0] = scaleAndPan[3];
    view.pan[1] = scaleAndPan[7];
  }
  return result;
}

int ExchangeSheetMatrices(OldSheetRecord& sheet, OldFormatStream& stream) {
  // A scale of 0.5 is stored as 36 and read back as 36 / 72. When writing, the record's own scale
  // is left alone.
  double stored = sheet.scale * 72;
  int result = ExchangeFields(stream, "d16d16d", &stored, sheet.first.data(), sheet.second.data());
  if (stream.Reading()) sheet.scale = stored / 72;
  return result;
}

bool ReadSheet(OldFormatStream& stream, OldSheetRecord& sheet, std::int8_t* byte) {
  const std::uint16_t level = Level(stream);
  std::int8_t flag = 0;
  std::int16_t rectangle[4] = {};
  std::int32_t views = 0;
  int result = ExchangeName(&sheet.name, stream);
  result = OldSheetsSum(result, ExchangeFields(stream, "c4si", &flag, rectangle, &views));
  if (byte) *byte = flag;
  // Tested before the view count is used, as a failed read leaves it without meaning.
  if (result < 0 || stream.endOfData) return false;
  if (views > 0 && views < kMostSheetViews) {
    zolList* targets = CurrentImport().targetList;
    for (int i = 0; targets && i < targets->Count(); ++i)
      if (auto* e = static_cast<EntData*>(targets->Get(i)); e && e->TagId == views) e->TagId = 0;
    for (std::int32_t i = 0; i < views; ++i) {
      // Set before the view is read, so it holds even when every view of the sheet is lost.
      if (ImportSettings().sheetViews) HasSheetViews() = true;
      if (!ReadSheetView(sheet, stream)) return false;
    }
  }
  // The placement, values and extra fields below are read only to move the stream past them; the
  // matrices lie between them.
  Pt3D placement;
  std::int32_t values[2] = {};
  result = ExchangeFields(stream, "3dll", &placement.x, &values[0], &values[1]);
  result = OldSheetsSum(result, ExchangeSheetMatrices(sheet, stream));
  double more[5] = {};
  // Files of a lower level do not hold these fields, so reading them regardless would take bytes
  // of whatever follows.
  if (level >= 3) result = OldSheetsSum(result, ExchangeFields(stream, "4dd", more, &more[4]));
  char bytes[3] = {};
  if (level >= 11) result = OldSheetsSum(result, ExchangeFields(stream, "3c", bytes));
  return result >= 0 && !stream.endOfData;
}

// False means the stream failed inside the record. A view that cannot be made still gives true and
// is counted by LoseView.
bool ReadSheetView(OldSheetRecord&, OldFormatStream& stream) {
  const std::uint16_t level = Level(stream);
  OldViewRecord record;
  std::int32_t model = 0, tag = 0;
  int result = ExchangeName(&record.name, stream);
  result = OldSheetsSum(result, ExchangeFields(stream, "4di", record.window, &model));
  if (level >= 2) result = OldSheetsSum(result, ExchangeFields(stream, "i", &tag));
  if (level >= 12)
    result =
        OldSheetsSum(result, ExchangeFields(stream, "s s 3d s 3d d d", &record.extraShort[0], &record.extraShort[1],
                                            &record.extraPoint[0].x, &record.extraShort[2], &record.extraPoint[1].x,
                                            &record.extraDouble[0], &record.extraDouble[1]));
  result = OldSheetsSum(result, ExchangeViewFrames(record, stream));
  if (result < 0 || stream.endOfData) return false;
  // Comes after the last field, so an import without sheet views still leaves the stream at the
  // next record.
  if (!ImportSettings().sheetViews) return true;
  const double* w = record.window;
  // A model the file does not have: the view would have shown any of them.
  if (model < 0 || model > 0x7FFF || model >= CurrentImport().modelCount) return LoseView(-1);
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(w[i]) || std::fabs(w[i]) >= 1e9) return LoseView(model);
  ViewClass named;
  named.name = record.name.value_or("");
  // A camera the view cannot look through makes no drawing view.
  if (!PointSheetViewCamera(record, named)) return LoseView(model);
  // The camera and the model window in model units: a metric file's
  // millimetres become inches, as its entities do when the import ends
  // (which moves the frame's corners but not what the view looks at).
  const double unit = MetricFlavour ? 1 / 25.4 : 1;
  // Eye and target are points and get scaled, 254 mm becoming 10; up is a direction and stays as
  // it is.
  if (MetricFlavour) named.LookAt(unit * named.eye, unit * named.target, named.up);
  const Pt3D first(w[0], w[1], 0), second(w[2], w[3], 0);
  if (gWinView) {
    short x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ViewClass::ModelToScreen3D(gWinView, first, &x1, &y1);
    ViewClass::ModelToScreen3D(gWinView, second, &x2, &y2);
    named.SetScreenRect(x1, x2, y1, y2);
  }
  auto view = std::make_unique<AuxViewClass>(named, first, second);
  // The model window is the sheet window less the pan, then converted. In a metric file a window
  // from 0 to 254 with a pan of 127 gives -5 to 5.
  view->data.ModelLeft = unit * (w[0] - record.pan[0]);
  view->data.ModelRight = unit * (w[2] - record.pan[0]);
  view->data.ModelBottom = unit * (w[1] - record.pan[1]);
  view->data.ModelTop = unit * (w[3] - record.pan[1]);
  view->Header.SetSubType(6);
  // A zero or non-finite scale is passed over, and the view keeps the scale it was built with.
  if (std::isfinite(record.scale) && record.scale != 0) view->SetScale(record.scale);
  view->data.Reserved = 0;
  view->data.ShowFrame = 1;
  // A named view shows its name as its label.
  if (!named.name.empty()) view->SetName(named.name.c_str());
  view->SetShowLabel(named.name.empty() ? 0 : 1);
  // Models count from 0 in the file and from 1 in layer names: model 0 goes on "Model 1".
  const std::string layer = "Model " + std::to_string(model + 1);
  EntApi::SetLayerByName(view.get(), layer.c_str(), 1);
  view->RefreshExtentsAndSnaps();
  // The unique_ptr owns the view until the list has accepted it. If the list refuses, the view is
  // deleted at the end of this function and counted as lost.
  if (EntApi::AddToList(CurrentImport().targetList, view.get()) == EntApi::kDone) {
    // What it shows is given once every record and sheet is read.
    AddReadSheetView(view.release(), model, tag);
    ++CurrentImport().sheetViewsMade;
  } else {
    LoseView(model);
  }
  return true;
}

// Writes the tag and the extras unconditionally, so the record has the fields that ReadSheetView
// expects from level 12 on. The view is not const because ExchangeViewFrames recomputes its eye
// offset.
int WriteSheetView(OldViewRecord& view, std::int32_t modelIndex, std::int32_t tagFilter, OldFormatStream& stream) {
  int result = ExchangeName(&view.name, stream);
  result = OldSheetsSum(result, ExchangeFields(stream, "4dii", view.window, &modelIndex, &tagFilter));
  result = OldSheetsSum(
      result, ExchangeFields(stream, "s s 3d s 3d d d", &view.extraShort[0], &view.extraShort[1], &view.extraPoint[0].x,
                             &view.extraShort[2], &view.extraPoint[1].x, &view.extraDouble[0], &view.extraDouble[1]));
  return OldSheetsSum(result, ExchangeViewFrames(view, stream));
}

}  // namespace tarvex
