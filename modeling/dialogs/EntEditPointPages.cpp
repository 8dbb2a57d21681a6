#include "dialogs/EntEditPointPages.h"

#include <string>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditPageControls.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kEntEditPointPagesTextX = 134, kEntEditPointPagesTextY = 135, kEntEditPointPagesTextZ = 136,
                        kTextStyle = 2357, kTextFirstStyle = 2358, kTextLength = 70, kEntEditPointPagesTextAngle = 623,
                        kEntEditPointPagesTextStartX = 2363, kEntEditPointPagesTextEndX = 2364,
                        kEntEditPointPagesTextCaption = 1628, kTextCoordinatesIgnored = 6861, kTextStartAxis = 6862,
                        kTextEndAxis = 6863;
constexpr std::uint8_t kPointSubTypes[] = {0, 53};
constexpr std::int16_t kEntEditPointPagesAngleFormat = 6;

// "%s" of a language text filled with one word.
std::string Filled(std::uint32_t text, const std::string& word) {
  std::string pattern = LanguageText(text);
  const std::size_t at = pattern.find("%s");
  if (at == std::string::npos) return pattern + " " + word;
  return pattern.replace(at, 2, word);
}

}  // namespace

// ---- point page

zolPointEditPage::zolPointEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder add(GetDialog(), this);
  if (!add.Ready()) return;
  add.Label(-1, DialogRect(50, 4, 62, 17), kEntEditPointPagesTextX);
  zolEditControl* x = add.Edit(kX, DialogRect(68, 1, 194, 24));
  add.Label(-1, DialogRect(50, 30, 62, 43), kEntEditPointPagesTextY);
  zolEditControl* y = add.Edit(kY, DialogRect(68, 27, 194, 50));
  add.Label(-1, DialogRect(50, 56, 62, 69), kEntEditPointPagesTextZ);
  zolEditControl* z = add.Edit(kZ, DialogRect(68, 53, 194, 76));
  add.Label(-1, DialogRect(3, 82, 65, 95), kTextStyle);
  add.DropList(kStyle, DialogRect(68, 79, 194, 220),
               {kTextFirstStyle, kTextFirstStyle + 1, kTextFirstStyle + 2, kTextFirstStyle + 3});
  point.SetControls(x, y, z);
}

bool zolPointEditPage::AddEntity(EntData* entity) {
  if (!entity || !valid || entity->Header.Kind != EntKind::kPoint || IsDrawingViewChild(entity)) return Refuse();
  const std::uint8_t sub = entity->Header.SubType;
  if (sub != kPointSubTypes[0] && sub != kPointSubTypes[1]) return Refuse();
  const std::int16_t code = entity->Header.Pen.GetValue2();
  if (Entities().empty())
    style = code;
  else if (code != style)
    styleMixed = true;
  Pt3D p;
  entity->GetPts(&p, 0);
  point.AddPoint(p);
  AppendEntity(entity);
  return true;
}

bool zolPointEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  if (!point.Fill()) return false;
  if (styleMixed) {
    style = 0;
    styleShown = -1;
  } else {
    // Codes the list does not name show as its first item.
    styleShown = style > kFirstStyle && style <= kLastStyle ? style - kFirstStyle : 0;
  }
  if (auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kStyle))) list->SetSelection(styleShown);
  return true;
}

void zolPointEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  point.Reset();
  styleMixed = false;
  styleShown = -1;
}

void zolPointEditPage::ApplyChanges() {
  Pt3D typed;
  std::int16_t same[3] = {1, 1, 1};
  const bool moved = point.ReadBack(&typed, &same[0], &same[1], &same[2]);
  // Any item shown is written, so that a code the list does not name
  // becomes the first item's; mixed styles show none and stay.
  const int item = ListSelection(dynamic_cast<zolBaseListControl*>(FindControlById(kStyle)));
  const bool writeStyle = item >= 0;
  if (!writeStyle && !moved) return;
  const std::uint8_t newStyle = static_cast<std::uint8_t>(kFirstStyle + item);
  for (EntData* e : Entities()) {
    e->UndoAction(6, 0);
    if (Pt3D* p = e->RefPts(0)) {
      if (!same[0]) p->x = typed.x;
      if (!same[1]) p->y = typed.y;
      if (!same[2]) p->z = typed.z;
    }
    if (writeStyle) e->Header.Pen.SetValue2(newStyle);
    LINK_MarkOutOfDate(1, e);
  }
}

// ---- line page

zolLineEditPage::zolLineEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder add(GetDialog(), this);
  if (!add.Ready()) return;
  // Rows step down from the first by these pixels.
  constexpr int kSteps[] = {0, 28, 28, 23, 23, 28, 23, 23};
  constexpr std::uint32_t kLabels[] = {kTextLength,
                                       kEntEditPointPagesTextAngle,
                                       kEntEditPointPagesTextStartX,
                                       kEntEditPointPagesTextY,
                                       kEntEditPointPagesTextZ,
                                       kEntEditPointPagesTextEndX,
                                       kEntEditPointPagesTextY,
                                       kEntEditPointPagesTextZ};
  zolEditControl* edits[8] = {};
  int dy = 0;
  for (int row = 0; row < 8; ++row) {
    dy += kSteps[row];
    add.Label(-1, DialogRect(2, 5 + dy, 82, 18 + dy), kLabels[row]);
    edits[row] = add.Edit(kLength + row, DialogRect(87, 2 + dy, 194, 23 + dy));
  }
  start.SetControls(edits[2], edits[3], edits[4]);
  end.SetControls(edits[5], edits[6], edits[7]);
}

bool zolLineEditPage::AddEntity(EntData* entity) {
  auto* line = dynamic_cast<LineClass*>(entity);
  if (!line || !valid || entity->Header.Kind != EntKind::kLine || IsDrawingViewChild(entity)) return Refuse();
  const double l = line->GetTotalLength(), a = line->GetAngle();
  if (Entities().empty()) {
    length = l;
    angle = a;
  } else {
    if (!lengthMixed && MathDiffers(l, length)) lengthMixed = true;
    if (!angleMixed && MathDiffersAngle(a, angle)) angleMixed = true;
  }
  Pt3D p0, p1;
  line->GetPts(&p0, 0);
  line->GetPts(&p1, 1);
  start.AddPoint(p0);
  end.AddPoint(p1);
  AppendEntity(entity);
  return true;
}

bool zolLineEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  zolDialog* owner = GetDialog();
  if (!owner) return false;
  if (lengthMixed) {
    owner->SetControlText(kLength, "");
    length = 0;
  } else if (zolControl* c = FindControlById(kLength)) {
    length = InchesToUnit(length, kDocumentUnit);
    c->SetNumber(length, 0, 0);
  }
  if (angleMixed) {
    owner->SetControlText(kAngle, "");
    angle = 0;
  } else if (zolControl* c = FindControlById(kAngle)) {
    c->SetAngle(angle, kEntEditPointPagesAngleFormat);
  }
  const bool startFilled = start.Fill();
  const bool endFilled = end.Fill();
  return startFilled && endFilled;
}

void zolLineEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  lengthMixed = angleMixed = false;
  start.Reset();
  end.Reset();
}

void zolLineEditPage::ApplyChanges() {
  double newLength = 0, newAngle = 0;
  const bool lengthChanged = ReadTypedNumber(FindControlById(kLength), length, lengthMixed, &newLength);
  if (lengthChanged) length = newLength;
  const bool angleChanged = ReadTypedAngle(FindControlById(kAngle), angle, angleMixed, &newAngle);
  if (angleChanged) angle = newAngle;
  Pt3D p0, p1;
  std::int16_t same0[3] = {1, 1, 1}, same1[3] = {1, 1, 1};
  const bool startGiven = start.ReadBack(&p0, &same0[0], &same0[1], &same0[2]);
  const bool endGiven = end.ReadBack(&p1, &same1[0], &same1[1], &same1[2]);
  if (!lengthChanged && !angleChanged && !startGiven && !endGiven) return;

  const double inches = UnitToInches(length, kDocumentUnit);
  if (globals) globals->OutOfDateNotice = 1;
  for (EntData* e : Entities()) {
    auto* line = dynamic_cast<LineClass*>(e);
    if (!line) continue;
    e->UndoAction(6, 0);
    if (lengthChanged || angleChanged) {
      // The length first, then the angle at the new length.
      if (lengthChanged) line->SetLength(inches);
      if (angleChanged) line->SetAngle(angle);
    } else {
      const double from[3] = {p0.x, p0.y, p0.z}, to[3] = {p1.x, p1.y, p1.z};
      if (Pt3D* s = e->RefPts(0)) {
        double* c[3] = {&s->x, &s->y, &s->z};
        for (int i = 0; i < 3; ++i)
          if (!same0[i]) *c[i] = from[i];
      }
      if (Pt3D* t = e->RefPts(1)) {
        double* c[3] = {&t->x, &t->y, &t->z};
        for (int i = 0; i < 3; ++i)
          if (!same1[i]) *c[i] = to[i];
      }
    }
    LINK_MarkOutOfDate(1, e);
  }
  if (globals) globals->OutOfDateNotice = 0;

  // A new length or angle places the end point itself: coordinates typed
  // with it are not applied, and the user is told which.
  if ((lengthChanged || angleChanged) && (startGiven || endGiven)) {
    std::string ignored;
    const std::uint32_t axes[3] = {kEntEditPointPagesTextX, kEntEditPointPagesTextY, kEntEditPointPagesTextZ};
    for (int group = 0; group < 2; ++group)
      for (int i = 0; i < 3; ++i) {
        if ((group == 0 ? same0[i] : same1[i]) != 0) continue;
        if (!ignored.empty()) ignored += ", ";
        ignored += Filled(group == 0 ? kTextStartAxis : kTextEndAxis, LanguageText(axes[i]));
      }
    if (zolDialog* owner = GetDialog())
      owner->MessageBox(kDialogBoxInformation, Filled(kTextCoordinatesIgnored, ignored).c_str(),
                        LanguageText(kEntEditPointPagesTextCaption).c_str());
  }
}
