#include "drafting/views/AuxViewFlatten.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"
#include "drafting/HatchClass.h"
#include "drafting/PictClass.h"
#include "drafting/TextClass.h"
#include "drafting/views/AuxViewClass.h"
#include "math/Pt3DGeometry.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr int kAuxViewFlattenLabelPixels = 10;
constexpr int kLabelGap = 4;

bool IsFlattenedCurve(int kind) {
  switch (kind) {
    case EntKind::kLine:
    case EntKind::kCircle:
    case EntKind::kConic:
    case EntKind::kSpline:
    case EntKind::kEllipse:
    case EntKind::kKernelCurve:
    case EntKind::kBSpline:
      return true;
    default:
      return false;
  }
}

void Apply(EntData* e, const Xform3D& xform) { e->Transform({kXformAllPoints, xform}); }

// T1: model points to the camera's plane (x right, y up, origin at the
// target). The camera is parallel, so the images of the origin and of the
// unit points give the rows of an affine map.
Xform3D CameraTransform(const ViewClass& camera) {
  Pt3D p[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  ViewClass::Project(&camera, 4, p, 0);
  Xform3D m;
  for (int r = 0; r < 3; ++r) {
    const Pt3D axis = p[r + 1] - p[0];
    m.m[r][0] = axis.x;
    m.m[r][1] = axis.y;
    m.m[r][2] = axis.z;
    m.m[r][3] = 0;
  }
  m.m[3][0] = p[0].x;
  m.m[3][1] = p[0].y;
  m.m[3][2] = p[0].z;
  m.m[3][3] = 1;
  m.SetType(XformType::kComposition);
  return m;
}

// Scaling by s about the origin, then the move to (x, y, 0).
Xform3D SheetTransform(double s, double x, double y) {
  Xform3D m;
  m.m[0][0] = m.m[1][1] = m.m[2][2] = s;
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.SetType(XformType::kScale);
  m.SetScale(s);
  m.SetOrigin(Pt3D(x, y, 0));
  return m;
}

// Where the camera plane's origin falls on the sheet.
void SheetOriginOf(const AuxViewClass& view, double* x, double* y) {
  Pt3D upperLeft, lowerRight;
  view.ModelWindowFromFrame(&upperLeft, &lowerRight);
  const double left = upperLeft.x, top = upperLeft.y, right = lowerRight.x, bottom = lowerRight.y;
  const Pt3D& p0 = view.Pts[0];
  const Pt3D& p1 = view.Pts[1];
  const double w = std::fabs(p1.x - p0.x), h = std::fabs(p1.y - p0.y);
  const double fu = std::fabs(right - left) < 0.0001 ? 0.0 : -left / std::fabs(right - left);
  const double fv = std::fabs(bottom - top) < 0.0001 ? 0.0 : top / std::fabs(bottom - top);
  // The window is drawn from the frame's upper left corner, whichever
  // corner the frame was drawn from.
  *x = std::min(p0.x, p1.x) + fu * w;
  *y = std::max(p0.y, p1.y) - fv * h;
}

// The dimension as the sheet shows it: its points through T1 and T2, its
// sizes (held in the view's model units) times the view's scale.
void FlattenDimension(const DimenClass& source, const Xform3D& t1t2, double scale, double lineOffsetFactor,
                      zolList* out) {
  EntData* made = source.Copy(Xform3D());
  auto* copy = dynamic_cast<DimenClass*>(made);
  if (!copy) {
    delete made;
    return;
  }
  copy->Style.ValueIsMeasured = 0;
  Apply(copy, t1t2);
  if (scale > 0 && scale != 1.0) copy->ScaleDimension(scale, false, true);
  DropToSheetPlane(copy, nullptr);
  if (lineOffsetFactor != 1.0) copy->SetLineOffset(copy->GetLineOffset(true) * lineOffsetFactor, true);
  for (int i = 0; i < DimenClass::kSlots; ++i) {
    TextClass* item = copy->GetItem(i);
    if (!item) continue;
    item->Own.XAxis = copy->Style.XAxis;
    item->Own.YAxis = copy->Style.YAxis;
    item->Own.Normal = copy->Style.ZAxis;
    item->Regenerate();
  }
  copy->Regenerate();
  out->Add(copy);
}

// The text as the sheet shows it: its point through T1 and T2, its height
// (held in the view's model units) times the view's scale.
void FlattenText(const EntData& source, const Xform3D& t1t2, double scale, zolList* out) {
  EntData* copy = source.Copy(Xform3D());
  if (!copy) return;
  Apply(copy, t1t2);
  if (auto* text = dynamic_cast<TextClass*>(copy); text && scale > 0 && scale != 1.0)
    text->SetSize(text->GetSize(true) * scale, true);
  copy->Regenerate();
  out->Add(copy);
  DropToSheetPlane(copy, nullptr);
}

// A line that does not stand on the plane projects to a line: its ends go
// through the projection and T1, T2 at once, and it is built once.
EntData* FlattenLine(const EntData& source, const Xform3D& t1t2, const Pt3D& normal) {
  if (!source.Pts || source.NumDefPts != 2) return nullptr;
  const Pt3D along = source.Pts[1] - source.Pts[0];
  const double length = along.Length();
  if (!(length > 0) || std::fabs(Pt3DDot(along, normal)) / length > 0.999999) return nullptr;
  const Pt3D n = (1.0 / normal.Length()) * normal;
  Pt3D ends[2];
  for (int i = 0; i < 2; ++i) {
    const Pt3D& p = source.Pts[i];
    Xform3D::ApplyToPoint(&ends[i], t1t2, p - Pt3DDot(p, n) * n);
  }
  LineClass* line = LineClass::ConstructEmpty();
  if (!line) return nullptr;
  line->AssignPoints(ends, 2);
  line->Header.Pen = source.Header.Pen;
  line->Regenerate();
  return line;
}

bool FlattenCurve(EntData* source, const Xform3D& t1t2, const Pt3D& normal, zolList* out) {
  auto* curve = dynamic_cast<CurveClass*>(source);
  if (!curve) return false;
  EntData* flat = source->Header.Kind == EntKind::kLine ? FlattenLine(*source, t1t2, normal) : nullptr;
  if (!flat) {
    const Pt3D origin(0, 0, 0);
    flat = curve->ProjectToPlane(&origin, &normal, 0);
    if (!flat) return false;
    flat->Header.Pen = source->Header.Pen;
    Apply(flat, t1t2);
  }
  DropToSheetPlane(flat, nullptr);
  out->Add(flat);
  return true;
}

// A sheet text at the screen point (x, y) of the view's frame, moved right
// by shift sheet units, as high as the label's pixels.
TextClass* AddSheetText(const char* content, short font, int x, int y, double shift, zolList* out) {
  ViewClass* sheet = WindowView();
  const CurrentViewScope scope(sheet);
  double ax = 0, ay = 0, az = 0;
  if (sheet) sheet->ScreenToModelD(x, y, &ax, &ay, &az);
  const double height = PixelsToModelHeight(kAuxViewFlattenLabelPixels);
  auto* text = new (std::nothrow) TextClass(Pt3D(ax + shift, ay, az), nullptr);
  if (!text) return nullptr;
  text->Own.XAxis = Pt3D(1, 0, 0);
  text->Own.YAxis = Pt3D(0, 1, 0);
  text->Own.Normal = Pt3D(0, 0, 1);
  text->SetFontId(font);
  if (gColorPrefs) text->Header.Pen.SetColor(gColorPrefs->Foreground);
  text->SetSize(height, true);
  text->SetText(content);
  text->Regenerate();
  out->Add(text);
  return text;
}

double SheetWidthOfPixels(int pixels) {
  const CurrentViewScope scope(WindowView());
  return PixelsToModelHeight(pixels);
}

}  // namespace

void MakeViewLabelText(const AuxViewClass& view, zolList* out) {
  if (!out || (!view.data.ShowLabel && !view.data.ShowScale) || !view.data.Camera) return;
  const short font = GetDefaultFontIndex();
  const auto measure = TextClass::GetHooks().measureText;
  // Without a measure of the font the texts start at the frame's middle.
  const auto width = [&](const char* text) { return measure ? measure(font, kAuxViewFlattenLabelPixels, 0, text) : 0; };
  const ViewClass& c = *view.data.Camera;
  const int middle = (c.screenLeft + c.screenRight) / 2;
  const int y = c.screenBottom - kLabelGap;
  const TextClass* label = nullptr;
  int labelX = middle;
  if (view.data.ShowLabel) {
    char name[256] = {};
    const_cast<AuxViewClass&>(view).GetName(name, sizeof name);
    labelX = middle - width(name) / 2;
    label = AddSheetText(name, font, labelX, y, 0.0, out);
  }
  if (!view.data.ShowScale) return;
  // The scale follows the label 2 pixels after its end, as the frame on
  // screen shows it; the label's own width on the sheet says where it ends.
  const std::string scale = AuxViewScaleText(view.data.Scale);
  if (label)
    AddSheetText(scale.c_str(), font, labelX, y, label->MeasureWidth() + SheetWidthOfPixels(2), out);
  else
    AddSheetText(scale.c_str(), font, middle - width(scale.c_str()) / 2, y, 0.0, out);
}

void MakeDetailCircleOnSheet(const AuxViewClass& view, const Xform3D& t1, const Xform3D& t2, zolList* out) {
  if (!out || view.Header.SubType != AuxSubType::kDetail || !view.Pts || view.NumDefPts < 4 || !view.data.Camera)
    return;
  const Pt3D centre = view.Pts[2];
  CircleClass* circle =
      CircleClass::ConstructCenterRadius(centre, Pt3DDistance(centre, view.Pts[3]), view.data.Camera->ViewDirection());
  if (!circle) return;
  circle->Header.Pen = view.Header.Pen;
  Apply(circle, t1);
  Apply(circle, t2);
  out->Add(circle);
}

void HatchToLineGroup(EntData* hatch, zolList* out, GroupClass** group, EntData** lastLine) {
  if (group) *group = nullptr;
  if (lastLine) *lastLine = nullptr;
  auto* h = dynamic_cast<HatchClass*>(hatch);
  if (!h || !out) return;
  std::vector<EntData*> lines;
  h->ToLines(&lines);
  if (lines.empty()) return;
  zolList members;
  for (EntData* line : lines) {
    line->Header.Pen = hatch->Header.Pen;
    out->Add(line);
    members.Add(line);
  }
  GroupClass* made = GroupClass::CreateFromList(&members);
  if (made) {
    made->Header.Pen = hatch->Header.Pen;
    out->Add(made);
  }
  if (group) *group = made;
  if (lastLine) *lastLine = lines.back();
}

void ScalePensOfList(zolList* list, double factor, int from) {
  if (!list || factor == 1.0 || factor == 0.0) return;
  const auto f = static_cast<float>(factor);
  for (int i = from; i < list->Count(); ++i) {
    auto* e = static_cast<EntData*>(list->Get(i));
    if (!e) continue;
    Pen& pen = e->Header.Pen;
    pen.ArrowLength *= f;
    pen.ArrowWidth *= f;
    pen.Width *= f;
  }
}

void DropToSheetPlane(EntData* entity, EntData* reference) {
  if (!entity) return;
  const ViewClass* sheet = WindowView();
  if (!sheet) return;
  Pt3D point;
  const bool isGroup = entity->Header.Kind == EntKind::kGroup;
  if (CurveClass::IsCurve(entity) || isGroup) {
    EntData* on = reference ? reference : (isGroup ? nullptr : entity);
    Pt3D tangent;
    if (!on || !CurveClass::Evaluate(on, 0.0, 2, &point, &tangent)) return;
  } else {
    if (!entity->Pts || entity->NumDefPts <= 0) return;
    point = entity->Pts[0];
  }
  Pt3D projected;
  Pt3DProjectToPlane(&projected, point, sheet->ViewDirection(), Pt3D(0, 0, 0));
  const Pt3D d = projected - point;
  if (d.x == 0 && d.y == 0 && d.z == 0) return;
  Xform3D move;
  move.Translate(d.x, d.y, d.z);
  Apply(entity, move);
}

int AuxViewClass::FlattenToSheet(zolList* out, short solidResolution) {
  if (!out || !data.Camera || !Pts || NumDefPts < 2) return 0;
  // Only what this call appends is finished below: a caller may collect
  // several views into one list.
  const int first = out->Count();
  // One walk along the view's links, kept in the order generated content,
  // entities added while active, copies.
  std::vector<EntData*> child, depend, copies;
  for (const LinkRecord* r = Links; r; r = r->next) {
    if (r->direction != LinkDirection::kToChild) continue;
    EntData* e = r->other;
    if (!e || e->Header.Deleted || !e->Header.Shown || e->Header.Kind == EntKind::kAuxView) continue;
    if (r->kind == LINK_AUXVIEW_CHILD)
      child.push_back(e);
    else if (r->kind == LINK_AUXVIEW_VIEWDEPEND)
      depend.push_back(e);
    else if (r->kind == LINK_AUXVIEW_COPY)
      copies.push_back(e);
  }
  std::vector<EntData*> content;
  content.reserve(child.size() + depend.size() + copies.size());
  for (const auto* part : {&child, &depend, &copies}) content.insert(content.end(), part->begin(), part->end());

  FitCameraToFrame();
  const double s = data.Scale;
  const Xform3D t1 = CameraTransform(*data.Camera);
  double x = 0, y = 0;
  SheetOriginOf(*this, &x, &y);
  const Xform3D t2 = SheetTransform(s, x, y);
  // T1 then T2 as one transform: the same points, one pass over each entity.
  Xform3D t1t2 = Xform3D::Multiply(t1, t2);
  t1t2.SetType(XformType::kComposition);
  const Pt3D viewNormal = data.Camera->ViewDirection();

  MakeViewLabelText(*this, out);
  MakeDetailCircleOnSheet(*this, t1, t2, out);

  if (data.Pass2Mode == 17 || data.Pass2Mode == 19) {
    if (data.Image && !data.Image->LoadFailed) {
      EntData* made = data.Image->Copy(Xform3D());
      if (auto* picture = dynamic_cast<PictClass*>(made); !picture) {
        delete made;
      } else {
        picture->InModel = 1;
        const Pt3D& p0 = Pts[0];
        const Pt3D& p1 = Pts[1];
        const Pt3D corners[4] = {{p0.x, p0.y, 0}, {p1.x, p1.y, 0}, {p0.x, p1.y, 0}, {p1.x, p0.y, 0}};
        picture->AssignPoints(corners, 4);
        picture->ComputeExtents(1);
        out->Add(picture);
      }
    }
    for (EntData* e : content) {
      if (data.Pass1Mode != 0 && IsFlattenedCurve(e->Header.Kind))
        FlattenCurve(e, t1t2, viewNormal, out);
      else if (e->Header.Kind == EntKind::kText)
        FlattenText(*e, t1t2, s, out);
      else if (e->Header.Kind == EntKind::kDimension)
        if (const auto* d = dynamic_cast<const DimenClass*>(e)) FlattenDimension(*d, t1t2, s, s, out);
    }
  } else {
    for (EntData* e : content) {
      const int kind = e->Header.Kind;
      if (IsFlattenedCurve(kind)) {
        FlattenCurve(e, t1t2, viewNormal, out);
      } else if (kind == EntKind::kHatch) {
        GroupClass* group = nullptr;
        EntData* last = nullptr;
        HatchToLineGroup(e, out, &group, &last);
        if (group) {
          Apply(group, t1);
          Apply(group, t2);
          DropToSheetPlane(group, last);
        }
      } else if (kind == EntKind::kText) {
        FlattenText(*e, t1t2, s, out);
      } else if (kind == EntKind::kSolid) {
        EntData* made = e->Copy(Xform3D());
        auto* copy = dynamic_cast<SolidClass*>(made);
        if (!copy) {
          delete made;
          continue;
        }
        copy->FreeData();
        Apply(copy, t1);
        Xform3D move;
        move.Translate(x, y, 0);
        move.SetType(XformType::kTranslation);
        move.SetOrigin(Pt3D(x, y, 0));
        Apply(copy, move);
        Xform3D scale;
        scale.Translate(-x, -y, 0);
        scale = Xform3D::Multiply(scale, SheetTransform(s, x, y));
        scale.SetType(XformType::kScale);
        scale.SetScale(s);
        scale.SetOrigin(Pt3D(x, y, 0));
        Apply(copy, scale);
        if (solidResolution) copy->SetDisplayLevel(copy->Header.DisplayLevel);
        out->Add(copy);
      } else if (kind == EntKind::kDimension) {
        if (const auto* d = dynamic_cast<const DimenClass*>(e)) FlattenDimension(*d, t1t2, s, 1.0, out);
      }
    }
  }

  for (int i = first; i < out->Count(); ++i) {
    auto* e = static_cast<EntData*>(out->Get(i));
    if (e->Header.Kind == EntKind::kDimension && s != 0.0)
      e->Header.Pen.Weight = static_cast<float>(e->Header.Pen.Weight / s);
    e->Header.Owner = 0;
    e->Header.ClearBits(EntBits::kDrawingViewMark);
  }
  ScalePensOfList(out, s, first);
  SetViewChanged(1);
  return out->Count() - first;
}

int AuxViewClass::ExplodeToSheet() {
  if (globals && globals->ActiveAuxView == static_cast<EntData*>(this)) globals->ActiveAuxView = nullptr;
  if (!gEntList) return 0;
  zolList flat;
  FlattenToSheet(&flat, 1);
  int made = 0;
  for (int i = 0; i < flat.Count(); ++i) {
    auto* e = static_cast<EntData*>(flat.Get(i));
    if (gEntList->Append(e))
      ++made;
    else
      delete e;
  }
  return made;
}
