#pragma once
// What the curve, polygon and helix edit pages share: building their
// labelled rows, telling drawing-view content, and reading a scalar field
// back (a mixed field takes any number typed into it, as the coordinate
// groups do; a value that is not finite never counts).
#include <cstdint>

#include <initializer_list>

#include "ui/zolRect.h"

class EntData;
class zolBaseListControl;
class zolCheckBtnControl;
class zolControl;
class zolCtlPage;
class zolDialog;
class zolEditControl;
class zolListControl;
class zolUserObj;

// The controls a page adds to its dialog and to its own list, in creation
// order; each is null when the dialog has no window.
class PageControlBuilder {
 public:
  PageControlBuilder(zolDialog* dialog, zolCtlPage* page) : dialog_(dialog), page_(page) {}
  bool Ready() const;
  // A right-aligned static text with the language-file caption.
  zolControl* Label(std::int32_t id, const zolRect& rect, std::uint32_t text);
  zolEditControl* Edit(std::int32_t id, const zolRect& rect);
  // A drop list in the dialog's font with the captions of the ids as items.
  zolBaseListControl* DropList(std::int32_t id, const zolRect& rect, std::initializer_list<std::uint32_t> items);
  zolListControl* List(std::int32_t id, const zolRect& rect);
  zolCheckBtnControl* ThreeStateBox(std::int32_t id, const zolRect& rect, std::uint32_t text);
  zolControl* Group(std::int32_t id, const zolRect& rect, std::uint32_t text);
  zolControl* Add(zolControl* control);

 private:
  zolDialog* dialog_;
  zolCtlPage* page_;
};

// Content a drawing view generated: it has an owner and carries the view
// mark or the view link.
bool IsDrawingViewChild(const EntData* entity);

// A length or plain number: unmixed, the page base's change test; mixed,
// any finite number typed.
bool ReadTypedNumber(zolUserObj* control, double shown, bool mixed, double* out);
// An angle in the angle notation, the same way.
bool ReadTypedAngle(zolUserObj* control, double shown, bool mixed, double* out);

// A value folded over a page's entities with its mixed flag.
struct FoldedValue {
  double value = 0;
  bool mixed = false;
  // The first entity sets it; a later one that differs by the tolerance or
  // more makes it mixed for good.
  void Fold(bool first, double v, double tolerance = 1e-8);
};
// Mixed: the field is emptied and the value becomes 0. Otherwise a length
// is converted in place to the document unit and shown; an angle shown in
// the angle notation; a plain number shown as it is.
void ShowLengthField(zolDialog* dialog, std::int32_t id, FoldedValue& folded);
void ShowAngleField(zolDialog* dialog, std::int32_t id, FoldedValue& folded);
void ShowNumberField(zolDialog* dialog, std::int32_t id, FoldedValue& folded);
// Whether the user changed the field; the typed value then replaces the
// shown one (a length stays in the document unit).
bool ReadNumberField(zolDialog* dialog, std::int32_t id, FoldedValue& folded);
bool ReadAngleField(zolDialog* dialog, std::int32_t id, FoldedValue& folded);

// The selected item of a list, -1 for none or no list.
int ListSelection(zolBaseListControl* list);
// 1 ticked, 0 clear, -1 indeterminate or no box.
int BoxState(const zolCheckBtnControl* box);
