#pragma once
// What the Edit Object pages of dimensions share: value/flag pairs, the
// builders of their labels and fields, the unit list, the three-state boxes
// the user can only switch on or off, and the reading of texts and lengths.
#include <cstdint>
#include <string>

#include "ui/zolRect.h"

class DimenClass;
class EntData;
class zolBaseListControl;
class zolCheckBtnControl;
class zolDialog;
class zolDropDownControl;
class zolEditControl;
class zolEntEditCtlPage;
class zolFloatControl;

namespace dimpage {

// The most a dimension text slot stores (bytes, never splitting a character).
constexpr int kTextMost = 250;
constexpr std::int16_t kMixedUnit = -1000;
constexpr std::int16_t kMixedBox = 99;
// The first item of the unit list: the document's unit (code -1).
constexpr std::uint32_t kTextDocumentUnit = 2408;

// A value folded over the page's entities. While entities are added the
// flag says that they differ; after FillControls it says the user changed it.
template <class T>
struct FlagPair {
  T value{};
  bool flag = false;
  void Fold(bool first, const T& v) {
    if (first) {
      value = v;
      flag = false;
    } else if (!flag && !(v == value)) {
      flag = true;
    }
  }
};

// The entity as a dimension of kind 33, else null.
DimenClass* AsDimension(EntData* entity);

// Controls added to the page's dialog and to the page, in call order.
void AddLabel(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect, std::uint32_t textId);
void AddLabelText(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect, const char* caption,
                  std::uint32_t alignFlags);
// An edit field that takes at most kTextMost characters.
zolEditControl* AddTextField(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect);
zolFloatControl* AddFloat(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect);
zolCheckBtnControl* AddBox(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect, std::uint32_t textId);
zolDropDownControl* AddDropList(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect);

// The document's unit, then units 1 to 6 by name.
void FillUnitList(zolBaseListControl* list);
// A differing unit shows no item and becomes kMixedUnit; else its item is selected.
void ShowUnit(zolBaseListControl* list, FlagPair<std::int16_t>& unit);
// The unit of the list's selection; false without a selection.
bool SelectedUnit(zolBaseListControl* list, std::int16_t* code);

// A differing value makes the box indeterminate and stores the sentinel;
// else the box shows the value. The flag is left as it was.
void ShowBox(zolCheckBtnControl* box, FlagPair<std::int16_t>& pair, std::int16_t sentinel);
// After a click: a box left indeterminate is unchecked; a state other than
// the stored value becomes the value and sets the changed flag.
void TakeBoxClick(zolCheckBtnControl* box, FlagPair<std::int16_t>& pair);
// On (1), off (0) or indeterminate (-1); -1 without a box.
int BoxState(const zolCheckBtnControl* box);

// The field's text cut to kTextMost bytes; false when the field is missing.
bool ReadTextField(zolDialog* dialog, std::int32_t id, std::string* text);
void ShowTextField(zolDialog* dialog, std::int32_t id, const std::string& text, bool enabled);

// Inches shown in the document's unit, and back.
double ShownLength(double inches);
// The value the user typed into the float (any finite number that differs
// from the one first shown); false otherwise.
bool TypedValue(const zolFloatControl* field, double* value);
// The same, converted from the document's unit to inches.
bool TypedLength(const zolFloatControl* field, double* inches);

}  // namespace dimpage
