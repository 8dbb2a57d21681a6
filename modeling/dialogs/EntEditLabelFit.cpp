/*
 * Works on a snapshot of the page's rectangles: one loop records each control with a valid
 * rectangle and finds the page's edges, a second widens the labels that are too narrow, one at a
 * time. Moves go to the control and to the snapshot alike, so a later label sees the places that
 * earlier ones left.
 */
#include "dialogs/EntEditLabelFit.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "plat/control.h"
#include "ui/zolControl.h"
#include "ui/zolCtlPage.h"
#include "ui/zolRect.h"

namespace {

constexpr int kGap = 2;    // kept free between a label and its neighbours
constexpr int kInset = 4;  // kept free inside a frame
constexpr int kMargin = 2; // beyond the text's advance
constexpr int kNarrowest = 40;  // a field keeps at least this width

struct Placed {
  zolControl* control;
  zolRect rect;
  bool frame;
};

// Rectangles that only touch are on different rows: 10 to 23 and 23 to 36 do not match, 10 to 23
// and 20 to 33 do.
bool SameRow(const zolRect& a, const zolRect& b) { return a.top < b.bottom && b.top < a.bottom; }

bool Inside(const zolRect& inner, const zolRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

int TextWidth(zolControl* label) {
  char text[256] = {};
  label->GetText(text, sizeof text);
  // A label without text gets 0, without the margin, and so is left as it is.
  return text[0] ? plat::GetControlTextWidth(label->GetSysObj(), text) + kMargin : 0;
}

}  // namespace

void FitLabelsToTheirTexts(zolCtlPage& page) {
  std::vector<Placed> placed;
  int pageLeft = INT_MAX, pageRight = INT_MIN;
  for (zolControl* c : page.Controls()) {
    Placed p{c, {}, c->GetType() == kTypeGroupBox};
    c->GetRect(p.rect, 1);
    if (!p.rect.IsValid()) continue;
    pageLeft = std::min<int>(pageLeft, p.rect.left);
    pageRight = std::max<int>(pageRight, p.rect.right);
    placed.push_back(p);
  }
  for (Placed& label : placed) {
    if (label.control->GetType() != kTypeText) continue;
    int missing = TextWidth(label.control) - (label.rect.right - label.rect.left);
    if (missing <= 0) continue;
    // The room on the row: up to the nearest neighbours, else the frame's
    // inside, else the page's edges.
    int left = pageLeft, right = pageRight;
    for (const Placed& frame : placed)
      if (frame.frame && Inside(label.rect, frame.rect)) {
        left = std::max(left, frame.rect.left + kInset);
        right = std::min(right, frame.rect.right - kInset);
      }
    // Kept before neighbours narrow the right limit, because the controls after the label may be
    // pushed as far as this edge.
    const int frameRight = right;
    std::vector<Placed*> after;
    for (Placed& other : placed) {
      if (&other == &label || other.frame || !SameRow(other.rect, label.rect)) continue;
      if (other.rect.right <= label.rect.left) left = std::max(left, other.rect.right + kGap);
      if (other.rect.left >= label.rect.right) {
        right = std::min(right, other.rect.left - kGap);
        after.push_back(&other);
      }
    }
    // A label 12 short with 5 free on the left and 4 on the right grows by 5, then by 4, and 3
    // stay missing. The lower bound of 0 keeps a neighbour closer than the gap from shrinking the
    // label.
    const int toLeft = std::clamp(label.rect.left - left, 0, missing);
    label.rect.left = static_cast<std::int16_t>(label.rect.left - toLeft);
    missing -= toLeft;
    const int toRight = std::clamp(right - label.rect.right, 0, missing);
    label.rect.right = static_cast<std::int16_t>(label.rect.right + toRight);
    missing -= toRight;
    int furthest = label.rect.right;
    for (const Placed* other : after) furthest = std::max<int>(furthest, other->rect.right);
    // All controls after the label move by the same amount and keep their spacing. With 3 missing
    // and the last one ending at 190, an edge at 194 leaves room.
    if (missing > 0 && furthest + missing <= frameRight) {
      label.rect.right = static_cast<std::int16_t>(label.rect.right + missing);
      for (Placed* other : after) {
        other->rect.Offset(missing, 0);
        other->control->SetRect(other->rect, 0, 0);
      }
    } else if (missing > 0 && !after.empty()) {
      // No room to move into: the nearest control after it, a wide field,
      // gives up the width.
      Placed* nearest = *std::min_element(after.begin(), after.end(),
                                          [](const Placed* a, const Placed* b) { return a->rect.left < b->rect.left; });
      // A field 42 wide can give up 2 but not 3. If it cannot, the label keeps only the width
      // gained so far.
      if (nearest->rect.right - nearest->rect.left - missing >= kNarrowest) {
        label.rect.right = static_cast<std::int16_t>(label.rect.right + missing);
        nearest->rect.left = static_cast<std::int16_t>(nearest->rect.left + missing);
        nearest->control->SetRect(nearest->rect, 0, 0);
      }
    }
    label.control->SetRect(label.rect, 0, 0);
  }
}
