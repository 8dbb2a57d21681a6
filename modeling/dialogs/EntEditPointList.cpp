#include "dialogs/EntEditPointList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/NumberText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "display/DrawUtil.h"
#include "display/WindowDevice.h"
#include "display/view/View.h"
#include "math/LengthUnitPoints.h"
#include "ui/zolDialog.h"
#include "ui/zolListControl.h"
#include "ui/zolUserObj.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kEntEditPointListTextPosition = 2375;
constexpr std::int16_t kRowWidth = 32;
constexpr short kInvertedMarker = 2;

bool EntEditPointListMoved(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) >= EditPointList::kMoved || std::fabs(a.y - b.y) >= EditPointList::kMoved ||
         std::fabs(a.z - b.z) >= EditPointList::kMoved;
}

}  // namespace

std::string PointRowText(const Pt3D& inches) {
  Pt3D shown;
  InchesToUnitPt(&shown, inches, kDocumentUnit);
  char x[kRowWidth] = {}, y[kRowWidth] = {}, z[kRowWidth] = {};
  FormatNumber(shown.x, x, kRowWidth, false, 0);
  FormatNumber(shown.y, y, kRowWidth, false, 0);
  FormatNumber(shown.z, z, kRowWidth, false, 0);
  std::string row;
  row.reserve(3 * kRowWidth);
  const bool commas = std::strchr(x, ',') || std::strchr(y, ',') || std::strchr(z, ',');
  const char* between = commas ? "; " : ", ";
  row.append(x).append(between).append(y).append(between).append(z);
  return row;
}

void EditPointList::Attach(zolDialog* owner, zolListControl* listBox, std::int32_t groupBox, zolUserObj* x,
                           zolUserObj* y, zolUserObj* z) {
  dialog = owner;
  list = listBox;
  groupBoxId = groupBox;
  fieldIds[0] = x ? x->GetId() : 0;
  fieldIds[1] = y ? y->GetId() : 0;
  fieldIds[2] = z ? z->GetId() : 0;
  group.SetControls(x, y, z);
}

void EditPointList::Build(const EntData* entity, int count, long pointsTotal) {
  pairs.clear();
  total = pointsTotal;
  if (!entity || !entity->HasPoints() || count <= 0) return;
  pairs.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Pt3D p;
    entity->GetPts(&p, i);
    pairs.push_back({p, p});
  }
}

void EditPointList::FillList() {
  if (!list) return;
  list->SetRedraw(0);
  list->Clear();
  for (const PointPair& pair : pairs) list->AddItem(PointRowText(pair.edited).c_str());
  list->SetRedraw(1);
}

void EditPointList::SelectPoint() {
  if (!list) return;
  std::int32_t selected = -1;
  if (!list->GetSelection(&selected, nullptr, 0) || selected < 0 ||
      selected >= static_cast<std::int32_t>(pairs.size())) {
    if (dialog)
      for (std::int32_t id : fieldIds)
        if (id) dialog->SetControlText(id, "");
    current = -1;
    group.Reset();
    return;
  }
  const int index = static_cast<int>(selected);
  if (index != current) {
    HighlightPoint(current);
    const int left = current;
    if (StoreCurrentPoint()) {
      // Only the row left shows another point: it alone is written anew.
      std::int32_t top = 0;
      list->GetTopIndex(&top);
      list->SetRedraw(0);
      list->DeleteItem(left);
      list->InsertItem(left, PointRowText(pairs[static_cast<std::size_t>(left)].edited).c_str());
      list->SetRedraw(1);
      list->SetTopIndex(top);
      list->SetSelection(index);
    }
    current = index;
    HighlightPoint(current);
  }
  group.Reset();
  group.AddPoint(pairs[static_cast<std::size_t>(current)].edited);
  group.Fill();
  if (dialog && groupBoxId) {
    char text[160] = {};
    std::snprintf(text, sizeof text, "%s %ld / %ld", LanguageText(kEntEditPointListTextPosition).c_str(),
                  static_cast<long>(current + 1), total);
    dialog->SetControlText(groupBoxId, text);
  }
}

void EditPointList::HighlightPoint(int index) const {
  if (index < 0 || index >= static_cast<int>(pairs.size()) || !gCurView || !globals ||
      globals->CurDrawWindow < 0)
    return;
  Window::SetDrawPort(globals->CurDrawWindow, 0);
  // The markers invert the window's surface, also over a picture that a
  // rendering context drew there, so drawing them again takes them away.
  WindowDevice device;
  if (!device) return;
  const short inGL = globals->DrawingInGL;
  globals->DrawingInGL = 0;
  const PointPair& pair = pairs[static_cast<std::size_t>(index)];
  DrawUtil::DrawMarker(pair.loaded, kInvertedMarker);
  if (EntEditPointListMoved(pair.edited, pair.loaded)) DrawUtil::DrawMarker(pair.edited, kInvertedMarker);
  globals->DrawingInGL = inGL;
}

bool EditPointList::StoreCurrentPoint() {
  if (current < 0 || current >= static_cast<int>(pairs.size())) return false;
  Pt3D typed;
  std::int16_t same[3] = {1, 1, 1};
  const bool given = group.ReadBack(&typed, &same[0], &same[1], &same[2]);
  Pt3D& edited = pairs[static_cast<std::size_t>(current)].edited;
  if (!same[0]) edited.x = typed.x;
  if (!same[1]) edited.y = typed.y;
  if (!same[2]) edited.z = typed.z;
  return given;
}

bool EditPointList::DropCurrent() {
  HighlightPoint(current);
  const bool stored = StoreCurrentPoint();
  current = -1;
  return stored;
}

void EditPointList::Forget() {
  HighlightPoint(current);
  current = -1;
  group.Reset();
}

bool EditPointList::AnyPointMoved(const EntData* entity) const {
  if (!entity || !entity->HasPoints()) return false;
  const int n = std::min(static_cast<int>(pairs.size()), entity->GetNumDefPoints());
  for (int i = 0; i < n; ++i) {
    Pt3D p;
    entity->GetPts(&p, i);
    if (EntEditPointListMoved(pairs[static_cast<std::size_t>(i)].edited, p)) return true;
  }
  return false;
}

bool EditPointList::WriteMovedPoints(EntData* entity, int closingIndex) const {
  if (!entity || !entity->HasPoints()) return false;
  const int n = std::min(static_cast<int>(pairs.size()), entity->GetNumDefPoints());
  bool wrote = false;
  for (int i = 0; i < n; ++i) {
    Pt3D* p = entity->RefPts(i);
    const Pt3D& edited = pairs[static_cast<std::size_t>(i)].edited;
    if (!p || !EntEditPointListMoved(edited, *p)) continue;
    *p = edited;
    if (i == 0 && closingIndex > 0)
      if (Pt3D* closing = entity->RefPts(closingIndex)) *closing = edited;
    wrote = true;
  }
  return wrote;
}
