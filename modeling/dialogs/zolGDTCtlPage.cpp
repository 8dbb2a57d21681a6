/*
 * Gives the tolerance dialog's pages their shared base and the drop-down lists that turn a symbol
 * choice into a small code. A list is built from an ordered set of texts after one empty item, so
 * the item's position is the code kept in the frame record, and SetCode and GetCode convert
 * between the two. The page base holds a pointer to the record and enables its controls by whether
 * there is one. ReadLength and ShowLength convert between the document's unit in a field and
 * inches in the record.
 */
#include "dialogs/zolGDTCtlPage.h"

#include <initializer_list>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "dimensions/GDTSymbols.h"
#include "ui/SymbolFont.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolIter.h"

namespace {

constexpr std::int16_t kSymbolSize = 18;
constexpr std::uint32_t kQualifierTexts[] = {3699, 3700, 3701, 4620};

class EnableIter : public zolIter {
 public:
  explicit EnableIter(bool on) : on_(on) {}
  bool Visit(void* item, void*) override {
    if (item) static_cast<zolControl*>(item)->SetEnabled(on_ ? 1 : 0);
    return true;
  }

 private:
  bool on_;
};

// A symbol without text still adds an empty item. Dropping it would shift the later symbols to
// lower codes.
std::vector<std::string> Symbols(std::initializer_list<int> indexes) {
  std::vector<std::string> items;
  for (int index : indexes) {
    const char* text = GDT_GetSymbolText(index);
    items.emplace_back(SymbolFontText(text ? text : ""));
  }
  return items;
}

std::string SymbolFace() {
  // One byte more than the longest name, for the terminator.
  char face[GDTSymbol::kFontNameMost + 1] = {};
  GDT_GetFontName(face, sizeof face);
  return face;
}

zolRect FieldRect(const zolRect& rect) {
  // The native drop list opens its own list below a field of one row.
  zolRect field = rect;
  // A rect from 78 to 380 becomes 78 to 102, while one 22 high stays as it is.
  if (field.bottom > field.top + 24) field.bottom = static_cast<std::int16_t>(field.top + 24);
  return field;
}

}  // namespace

zolGDTCtlPage::zolGDTCtlPage(zolDialog* dialog, std::int32_t pageId, const char* pageName, std::int32_t pageFlags)
    : zolCtlPage(dialog, pageId, pageName, pageFlags) {}

void zolGDTCtlPage::Activate(std::int16_t show, std::int16_t focus) {
  zolCtlPage::Activate(show, focus);
  if (!show) return;
  // This touches the whole page, so a derived page that disables single controls must do so after
  // calling this method.
  EnableIter visit(record != nullptr);
  ForEachControl(visit, nullptr);
}

zolGDTCodeList::zolGDTCodeList(zolDialog* dialog, std::int32_t listId, const zolRect& rect,
                               const std::vector<std::string>& items, const char* face)
    : zolDropDownControl(dialog, listId, 0, FieldRect(rect)) {
  if (!sysObj) return;
  if (face) {
    // The symbol font is made available before its face is asked for by name.
    EnsureSymbolFont();
    SetFont(face, kSymbolSize, 1);
  }
  AddItem("");
  for (const std::string& item : items) AddItem(item.c_str());
}

void zolGDTCodeList::SetCode(int code) {
  std::int32_t count = 0;
  GetCount(&count);
  // With three symbols the count is 4: codes 1 to 3 select their items, while -1, 0 and 4 select
  // the empty one. If no count is given it stays 0 and the empty item is selected too.
  SetSelection(code >= 1 && code < count ? code : 0);
}

std::int16_t zolGDTCodeList::GetCode() {
  std::int32_t index = -1;
  char text[8] = {};
  // No selection and the empty item both give -1, the value the record uses for "none", so
  // SetCode(-1) followed by GetCode gives -1 again.
  if (!GetSelection(&index, text, sizeof text) || index <= 0) return -1;
  return static_cast<std::int16_t>(index);
}

// The order here defines the stored codes, from 1 for flatness to 14 for concentricity, so
// reordering would change what existing records mean. The face string is a temporary that lives
// until the base constructor returns; the base must not keep the pointer.
DDGeomCharac::DDGeomCharac(zolDialog* dialog, std::int32_t listId, const zolRect& rect)
    : zolGDTCodeList(
          dialog, listId, rect,
          Symbols({GDTSymbol::kFlatness, GDTSymbol::kStraightness, GDTSymbol::kCircularity, GDTSymbol::kCylindricity,
                   GDTSymbol::kAngularity, GDTSymbol::kPerpendicularity, GDTSymbol::kParallelism, GDTSymbol::kPosition,
                   GDTSymbol::kProfileSurf, GDTSymbol::kProfileLine, GDTSymbol::kCircRunout, GDTSymbol::kTotRunout,
                   GDTSymbol::kSymmetry, GDTSymbol::kConcentricity}),
          SymbolFace().c_str()) {}

// With one symbol the list is a yes or no choice: code 1 or -1.
DDTolShape::DDTolShape(zolDialog* dialog, std::int32_t listId, const zolRect& rect)
    : zolGDTCodeList(dialog, listId, rect, Symbols({GDTSymbol::kDiameter}), SymbolFace().c_str()) {}

DDTolModMatCond::DDTolModMatCond(zolDialog* dialog, std::int32_t listId, const zolRect& rect)
    : zolGDTCodeList(dialog, listId, rect,
                     Symbols({GDTSymbol::kModMaxMC, GDTSymbol::kModLeastMC, GDTSymbol::kRegardlessFS}),
                     SymbolFace().c_str()) {}

DDTolModOther::DDTolModOther(zolDialog* dialog, std::int32_t listId, const zolRect& rect)
    : zolGDTCodeList(dialog, listId, rect,
                     Symbols({GDTSymbol::kModFreeState, GDTSymbol::kStatTol, GDTSymbol::kTangentPln}),
                     SymbolFace().c_str()) {}

DDProjTolZone::DDProjTolZone(zolDialog* dialog, std::int32_t listId, const zolRect& rect)
    : zolGDTCodeList(dialog, listId, rect, Symbols({GDTSymbol::kProjTolZone}), SymbolFace().c_str()) {}

// Codes run from 1 for the diameter to 11 for the conical taper, in this order.
DDFeature::DDFeature(zolDialog* dialog, std::int32_t listId, const zolRect& rect)
    : zolGDTCodeList(dialog, listId, rect,
                     Symbols({GDTSymbol::kDiameter, GDTSymbol::kSphDiameter, GDTSymbol::kRadius, GDTSymbol::kContRadius,
                              GDTSymbol::kSphRadius, GDTSymbol::kSquare, GDTSymbol::kCtrBore, GDTSymbol::kCtrSink,
                              GDTSymbol::kDepthDeep, GDTSymbol::kSlope, GDTSymbol::kConicalTaper}),
                     SymbolFace().c_str()) {}

// The first two symbols match those of DDTolModOther, so codes 1 and 2 mean the same in both
// lists.
DDTolType::DDTolType(zolDialog* dialog, std::int32_t listId, const zolRect& rect)
    : zolGDTCodeList(dialog, listId, rect, Symbols({GDTSymbol::kModFreeState, GDTSymbol::kStatTol}),
                     SymbolFace().c_str()) {}

namespace {
// These are ordinary words from the language texts, so they skip SymbolFontText and the list is
// given no symbol face.
std::vector<std::string> QualifierTexts() {
  std::vector<std::string> items;
  for (std::uint32_t id : kQualifierTexts) items.push_back(LanguageText(id));
  return items;
}
}  // namespace

DDMinMaxAvg::DDMinMaxAvg(zolDialog* dialog, std::int32_t listId, const zolRect& rect)
    : zolGDTCodeList(dialog, listId, rect, QualifierTexts(), nullptr) {}

namespace gdtdlg {

bool ReadLength(zolDialog* dialog, std::int32_t id, double* inches) {
  zolControl* field = dialog ? dialog->FindControlById(id) : nullptr;
  double value = 0;
  // On failure *inches keeps its old value. With millimetres as the document's unit, a typed 25.4
  // is stored as 1.
  if (!field || !field->GetExpressionValue(&value)) return false;
  *inches = UnitToInches(value, kDocumentUnit);
  return true;
}

void ShowLength(zolDialog* dialog, std::int32_t id, double inches, std::int16_t places) {
  if (dialog) dialog->SetControlNumber(id, InchesToUnit(inches, kDocumentUnit), places);
}

}  // namespace gdtdlg
