#include "files/RhinoConvert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisItemCheck.h"
#include "acis/AcisReport.h"
#include "base/LanguageText.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSplitFeatures.h"
#include "cad_entities/surfaces/NurbSurfData.h"
#include "cad_entities/surfaces/TrimmedSurfaces.h"
#include "drafting/TextClass.h"
#include "kernel/FacesFromTrims.h"
#include "kernel/Kernel.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"

namespace {

constexpr int kMaxCurvePoints = 10000;
constexpr double kSmallestCurveWeight = 0.0001;
constexpr double kSmallestSurfaceWeight = 0.00001;
constexpr double kInchesPerMillimetre = 1.0 / (0.0254 * 1000.0);
constexpr double kInchesPerCentimetre = 1.0 / (0.0254 * 100.0);
constexpr std::uint8_t kStitchedSolidSubType = 16;
constexpr std::size_t kLayerNameMax = 255;
constexpr std::size_t kTextMax = 511;
constexpr double kFarFromOrigin = 1e9;

// Finite, and within the entity interface's limit (|x| + |y| + |z| below it).
bool WithinLimit(const Pt3D& p) { return std::abs(p.x) + std::abs(p.y) + std::abs(p.z) < kFarFromOrigin; }

enum : std::uint32_t {
  kNurbsCurveText = 4520,
  kLineText = 4521,
  kCurveText = 4522,
  kStitchText = 4523,
  kSurfaceFaceText = 4524,
  kTrimmedFaceText = 4525,
  kPointText = 4526,
  kMeshText = 4527,
};

void Line(RhinoConversion& c, std::uint32_t text, double bar = 0) {
  if (c.progress) c.progress(LanguageText(text), bar);
}

// "%s %d of %d" with the language text.
void CountLine(RhinoConversion& c, std::uint32_t text, int number, int count) {
  if (!c.progress) return;
  char line[300];
  std::snprintf(line, sizeof line, "%s %d of %d", LanguageText(text).c_str(), number, count);
  c.progress(line, count > 0 ? static_cast<double>(number) / count : 0.0);
}

void Trace(RhinoConversion& c, const char* text) {
  if (c.trace) c.trace(text);
}

std::string Cut(const std::string& text, std::size_t most) { return text.size() > most ? text.substr(0, most) : text; }

void Append(RhinoConversion& c, EntData* entity) {
  if (gEntList && gEntList->Append(entity)) ++c.appended;
}

void Discard(EntData* entity) { delete entity; }

bool Finite(double v) { return std::isfinite(v); }

// Drawing units per unit of the file.
double UnitScale(const RhinoConversion& c) { return c.model ? RhinoUnitFactor(*c.model) : 1.0; }

// The curve with its points taken times scale.
RhinoCurve ScaledCurve(const RhinoCurve& curve, double scale) {
  RhinoCurve scaled = curve;
  for (RhinoControlPoint& p : scaled.controlPoints)
    for (int k = 0; k < 3; ++k) p[static_cast<std::size_t>(k)] *= scale;
  scaled.start = scale * scaled.start;
  scaled.end = scale * scaled.end;
  for (RhinoCurve& segment : scaled.segments) segment = ScaledCurve(segment, scale);
  return scaled;
}

// The surface's points are taken times scale.
NurbSurfData SurfaceRecord(const RhinoNurbsSurface& s, double scale) {
  NurbSurfData record;
  record.rationalU = record.rationalV = s.rational ? 1 : 0;
  record.countU = s.countU;
  record.countV = s.countV;
  record.formU = s.closedU ? 1 : 0;
  record.formV = s.closedV ? 1 : 0;
  record.poleU = s.periodicU ? 1 : 0;
  record.poleV = s.periodicV ? 1 : 0;
  record.degreeU = static_cast<std::int16_t>(s.orderU - 1);
  record.degreeV = static_cast<std::int16_t>(s.orderV - 1);
  record.knotCountU = static_cast<int>(s.knotsU.size());
  record.knotCountV = static_cast<int>(s.knotsV.size());
  record.knotsU = s.knotsU;
  record.knotsV = s.knotsV;
  record.controlPoints.reserve(s.controlPoints.size());
  record.weights.reserve(s.controlPoints.size());
  for (const RhinoControlPoint& p : s.controlPoints) {
    double w = p[3];
    if (!Finite(w) || w < kSmallestSurfaceWeight) w = 1.0;
    record.controlPoints.push_back({scale * (p[0] / w), scale * (p[1] / w), scale * (p[2] / w)});
    record.weights.push_back(w);
  }
  return record;
}

// Every control point of the surface as made lies within the entity
// interface's limit, as a point object must: a face reaching beyond it cannot
// be measured to the file's tolerance, and joining it to the others would
// look for partners along it for seconds.
bool WithinReach(const NurbSurfData& record) {
  return std::all_of(record.controlPoints.begin(), record.controlPoints.end(), WithinLimit);
}

// The tolerance faces are made to: the file's, in the drawing's units.
double FaceTolerance(const RhinoConversion& c) {
  return UnitScale(c) * (c.model && c.model->tolerance > 0 ? std::max(c.model->tolerance, 1e-6) : 1e-4);
}

// With append false the entity made is left for the caller to place.
bool MakeTrimmedSurfaceEntity(RhinoConversion& c, const RhinoObject& object, const RhinoNurbsSurface& surface,
                              zolList* parameterCurves, zolList* modelCurves, EntData** out, bool append = true) {
  if (out) *out = nullptr;
  if (!surface.present) return false;
  // Made in the drawing's units from the start (the trim curves too, see
  // below): scaling the finished face would cost more than making it.
  const double scale = UnitScale(c);
  const NurbSurfData record = SurfaceRecord(surface, scale);
  if (!WithinReach(record)) return false;
  EntData* made = nullptr;
  if (!MakeTrimmedSurfaceViaIges(&record, parameterCurves, modelCurves, &made, c.preferParamTrims, FaceTolerance(c)) ||
      !made)
    return false;
  ApplyRhinoAttributes(c, made, object, false);
  if (append) Append(c, made);
  if (out) *out = made;
  return true;
}

// The curve entities of one object or face, deleted with the list.
class CurveList {
 public:
  CurveList() = default;
  ~CurveList() {
    for (int i = 0; i < list_.Count(); ++i) Discard(static_cast<EntData*>(list_.Get(i)));
  }
  CurveList(const CurveList&) = delete;
  CurveList& operator=(const CurveList&) = delete;
  zolList* Get() { return &list_; }

 private:
  zolList list_;
};

void ConvertRhinoCurve(RhinoConversion& c, const RhinoObject& object, const RhinoCurve& curve, bool flatten,
                       bool scale, zolList* target) {
  Line(c, kCurveText);
  EntData* made = nullptr;
  switch (curve.kind) {
    case RhinoCurve::Kind::Nurbs:
      made = MakeNurbsCurveEntity(c, curve, flatten);
      break;
    case RhinoCurve::Kind::Arc:
      Trace(c, "WARNING: ARC not proccessed.");
      break;
    case RhinoCurve::Kind::CurveOnSurface:
      Trace(c, "WARNING: CURVE ON SURFACE not proccessed.");
      break;
    case RhinoCurve::Kind::BrepEdge:
      Trace(c, "WARNING: BREP EDGE not proccessed.");
      break;
    case RhinoCurve::Kind::Line:
      made = MakeLineEntity(c, curve, flatten);
      break;
    case RhinoCurve::Kind::PolyCurve:
      for (const RhinoCurve& segment : curve.segments) {
        if (segment.kind == RhinoCurve::Kind::None) continue;
        if (!target) ++c.tally.curves;
        ConvertRhinoCurve(c, object, segment, flatten, scale, target);
      }
      if (!target) --c.tally.curves;
      return;
    default:
      break;
  }
  if (!made) return;
  ApplyRhinoAttributes(c, made, object, scale);
  if (target) {
    target->Add(made);
  } else {
    Append(c, made);
    --c.tally.curves;
  }
}

void ConvertRhinoSurface(RhinoConversion& c, const RhinoObject& object) {
  if (object.subKind != "nurbs") return;
  if (MakeTrimmedSurfaceEntity(c, object, object.surface, nullptr, nullptr, nullptr)) --c.tally.surfaces;
}

// The trims of one face for the road through model curves: the
// model-space ones from the edges, in the drawing's units.
bool CollectFaceTrimCurves(RhinoConversion& c, const RhinoObject& object, const RhinoBrep& brep, std::size_t face,
                           zolList* modelCurves) {
  if (face >= brep.faces.size() || !brep.faces[face].surface.present) return false;
  for (const RhinoLoop& loop : brep.faces[face].loops)
    for (const RhinoTrim& trim : loop.trims) {
      if (trim.edge == -1) continue;
      if (trim.edge < 0 || static_cast<std::size_t>(trim.edge) >= brep.edges.size() ||
          brep.edges[static_cast<std::size_t>(trim.edge)].kind == RhinoCurve::Kind::None)
        return false;
      ConvertRhinoCurve(c, object, ScaledCurve(brep.edges[static_cast<std::size_t>(trim.edge)], UnitScale(c)), false,
                        false, modelCurves);
    }
  return true;
}

// The kernel's form of a file curve: a NURBS curve, or a line as one of
// degree 1; with uv, only its parameter-plane coordinates (x = u, y = v).
bool KernelCurveOf(const RhinoCurve& curve, double scale, bool uv, kern::NurbsCurve& out) {
  out = kern::NurbsCurve{};
  if (curve.kind == RhinoCurve::Kind::Line) {
    out.degree = 1;
    out.poles = {{scale * curve.start.x, scale * curve.start.y, uv ? 0.0 : scale * curve.start.z},
                 {scale * curve.end.x, scale * curve.end.y, uv ? 0.0 : scale * curve.end.z}};
    out.weights = {1, 1};
    out.knots = {0, 1};
    return true;
  }
  if (curve.kind != RhinoCurve::Kind::Nurbs || curve.order < 2) return false;
  out.degree = curve.order - 1;
  out.rational = curve.rational;
  out.knots = curve.knots;
  out.poles.reserve(curve.controlPoints.size());
  out.weights.reserve(curve.controlPoints.size());
  for (const RhinoControlPoint& p : curve.controlPoints) {
    const double w = p[3];
    if (!Finite(w) || !(w > 0)) return false;
    out.poles.push_back({scale * p[0] / w, scale * p[1] / w, uv ? 0.0 : scale * p[2] / w});
    out.weights.push_back(w);
  }
  return true;
}

// The face's loops with the trims' parameter curves, the model curves of
// their edges in the drawing's units; false when any trim lacks what the
// kernel needs (a reader before version 2, a loop of another kind), and the
// face then takes the road through model curves.
bool FaceTrimLoops(RhinoConversion& c, const RhinoBrep& brep, const RhinoBrepFace& face,
                   std::vector<std::vector<kern::FaceTrim>>& out) {
  constexpr int kOuterLoop = 1, kInnerLoop = 2;
  out.clear();
  if (face.loops.empty()) return false;
  const double scale = UnitScale(c);
  for (const RhinoLoop& loop : face.loops) {
    if ((loop.type != kOuterLoop && loop.type != kInnerLoop) || loop.trims.empty()) return false;
    std::vector<kern::FaceTrim>& trims = out.emplace_back();
    for (const RhinoTrim& trim : loop.trims) {
      if (!trim.hasUv) return false;
      kern::FaceTrim& made = trims.emplace_back();
      if (!KernelCurveOf(trim.uv, 1.0, true, made.uv)) return false;
      made.first = trim.first;
      made.last = trim.last;
      made.startVertex = trim.startVertex;
      made.endVertex = trim.endVertex;
      made.singular = trim.type == kRhinoSingularTrim;
      if (made.singular) {
        if (trim.edge != -1) return false;
        continue;
      }
      if (trim.edge < 0 || static_cast<std::size_t>(trim.edge) >= brep.edges.size() ||
          !KernelCurveOf(brep.edges[static_cast<std::size_t>(trim.edge)], scale, false, made.model))
        return false;
      made.edge = trim.edge;
      made.modelReversed = trim.reversed;
    }
  }
  return true;
}

// The face made from its trims' parameter curves, not appended; false when
// they make none.
bool MakeFaceFromTrims(RhinoConversion& c, const RhinoObject& object, const RhinoBrep& brep,
                       const RhinoBrepFace& face, EntData** out, bool regenerate) {
  *out = nullptr;
  if (!c.preferParamTrims || !face.surface.present) return false;
  std::vector<std::vector<kern::FaceTrim>> loops;
  if (!FaceTrimLoops(c, brep, face, loops)) return false;
  const double scale = UnitScale(c);
  const NurbSurfData record = SurfaceRecord(face.surface, scale);
  if (!WithinReach(record)) return false;
  if (!MakeTrimmedSurfaceFromTrims(&record, loops, out, FaceTolerance(c), regenerate) || !*out) return false;
  ApplyRhinoAttributes(c, *out, object, false);
  return true;
}

// The faces of a brep meet along the curves of its shared edges, within the
// file's tolerance: they are joined at ten times it (in the drawing's
// units, never more than 0.1, at least the kernel's resolution), not at a
// fixed 0.1, where sewing looks much further for partners and costs far more.
double StitchTolerance(const RhinoConversion& c) {
  constexpr double kWidest = 0.1;
  double tolerance = kWidest;
  const double file = c.model ? c.model->tolerance : 0;
  if (file > 0 && std::isfinite(file)) tolerance = std::min(tolerance, 10 * file * UnitScale(c));
  return std::max(tolerance, kern::ResAbs());
}

// The faces are not in the entity list yet: they go when the solid holds
// them (they were never shown and nothing links to them) and are appended
// when it does not (a search of the list for each face would cost the
// whole list each time).
bool StitchFacesToSolid(RhinoConversion& c, const RhinoObject& object, const std::vector<EntData*>& faces) {
  Line(c, kStitchText);
  if (faces.empty()) return false;
  auto solid = std::make_unique<SolidClass>();
  solid->Header.SetSubType(kStitchedSolidSubType);
  const double tolerance = StitchTolerance(c);
  if (!HealEntityBody(faces, solid.get(), 1, 0, 0, 0, 0, tolerance, tolerance)) return false;
  kern::Body* body = GetAcisEntity(solid.get());
  if (!body || !kern::IsClosed(*body)) return false;
  ApplyRhinoAttributes(c, solid.get(), object, false);
  Append(c, solid.release());
  for (EntData* face : faces) Discard(face);
  return true;
}

void ConvertRhinoBrep(RhinoConversion& c, const RhinoObject& object) {
  const RhinoBrep& brep = object.brep;
  const int count = static_cast<int>(brep.faces.size());
  if (brep.singleSurface) {
    for (int i = 0; i < count; ++i) {
      CountLine(c, kSurfaceFaceText, i + 1, count);
      const RhinoNurbsSurface& form = brep.surfaces.empty() ? brep.faces[static_cast<std::size_t>(i)].surface
                                                             : brep.surfaces.front();
      if (MakeTrimmedSurfaceEntity(c, object, form, nullptr, nullptr, nullptr)) --c.tally.breps;
    }
    return;
  }
  if (!brep.manifold) return;
  // Faces joined into a solid go into it unseen: their display points and
  // extents are made only when they stay faces.
  const bool joining = brep.solid && c.autoHeal;
  std::vector<EntData*> faces, unregenerated;
  for (int i = 0; i < count; ++i) {
    const RhinoBrepFace& face = brep.faces[static_cast<std::size_t>(i)];
    if (!face.surface.present) continue;
    CountLine(c, kTrimmedFaceText, i + 1, count);
    EntData* made = nullptr;
    if (MakeFaceFromTrims(c, object, brep, face, &made, !joining)) {
      faces.push_back(made);
      if (joining) unregenerated.push_back(made);
      continue;
    }
    CurveList parameterCurves, modelCurves;
    if (!CollectFaceTrimCurves(c, object, brep, static_cast<std::size_t>(i), modelCurves.Get())) continue;
    if (MakeTrimmedSurfaceEntity(c, object, face.surface, parameterCurves.Get(), modelCurves.Get(), &made, false) &&
        made)
      faces.push_back(made);
  }
  // A brep none of whose faces came in is not converted; one of whose
  // faces some did not is short of them.
  if (faces.empty()) return;
  c.losses.Add("brep faces", "their surface or trims could not be read, or make no face",
               count - static_cast<int>(faces.size()));
  --c.tally.breps;
  bool stitched = false;
  if (joining) {
    AcisSetErrorReporting(0);
    stitched = StitchFacesToSolid(c, object, faces);
    AcisSetErrorReporting(1);
  }
  if (stitched) return;
  for (EntData* face : unregenerated) face->Regenerate();
  for (EntData* face : faces) Append(c, face);
}

void ConvertRhinoMesh(RhinoConversion& c, const RhinoObject& object) {
  Line(c, kMeshText);
  const RhinoMesh& mesh = object.mesh;
  if (mesh.faceNormals || mesh.vertices.empty()) return;
  const int nv = static_cast<int>(mesh.vertices.size());
  std::vector<FacetRecord> faces;
  for (const std::array<int, 4>& f : mesh.faces) {
    FacetRecord record;
    const bool quad = f[3] != f[2];
    for (int k = 0; k < 4; ++k) {
      const int index = k == 3 && !quad ? -1 : f[static_cast<std::size_t>(k)];
      if (k < 3 || quad) {
        if (index < 0 || index >= nv) return;  // a face outside the vertices: no mesh
      }
      record.vertex[k] = index;
      record.normal[k] = index;
    }
    faces.push_back(record);
  }
  for (const Pt3D& p : mesh.vertices)
    if (!Finite(p.x) || !Finite(p.y) || !Finite(p.z)) return;
  auto entity = std::unique_ptr<MeshClass>(static_cast<MeshClass*>(NewEntityOfKind(EntKind::kMesh)));
  if (!entity) return;
  entity->AssignPoints(mesh.vertices.data(), nv);
  entity->SetVertices(mesh.vertices.data(), nv);
  // Vertices without a normal of their own get (0, 0, 1).
  std::vector<Pt3D> normals(mesh.vertices.size(), Pt3D{0, 0, 1});
  for (std::size_t i = 0; i < normals.size() && i < mesh.normals.size(); ++i) normals[i] = mesh.normals[i];
  entity->SetNormals(normals.data(), nv);
  entity->SetFaces(faces.data(), static_cast<int>(faces.size()));
  if (!entity->Regenerate()) return;
  ApplyRhinoAttributes(c, entity.get(), object, true);
  Append(c, entity.release());
  --c.tally.meshes;
}

void ConvertRhinoPoint(RhinoConversion& c, const RhinoObject& object) {
  Line(c, kPointText);
  const Pt3D& p = object.point;
  if (!WithinLimit(p)) return;
  EntData* point = nullptr;
  if (EntApi::NewPoint(&p, &point) != EntApi::kDone || !point) return;
  ApplyRhinoAttributes(c, point, object, true);
  Append(c, point);
  --c.tally.points;
}

void ConvertRhinoText(RhinoConversion& c, const RhinoObject& object) {
  const RhinoText& t = object.text;
  if (!Finite(t.origin.x) || !Finite(t.origin.y) || !Finite(t.origin.z)) return;
  EntData* made = nullptr;
  if (EntApi::NewText(&t.origin, &made) != EntApi::kDone || !made) return;
  auto* text = dynamic_cast<TextClass*>(made);
  const std::string typed = Cut(t.text, kTextMax);
  if (!text || typed.empty() || !Finite(t.height) || !(t.height > 0)) {
    Discard(made);
    return;
  }
  text->SetText(typed);
  text->SetSize(t.height, true);
  if (!t.font.empty()) text->SetFontId(FontTable::IdOfName(Cut(t.font, kTextMax)));
  ApplyRhinoAttributes(c, text, object, true);
  Append(c, text);
}

}  // namespace

double RhinoUnitFactor(const RhinoModel& model) {
  if (model.unitSystem == kRhinoMillimetres) return kInchesPerMillimetre;
  if (model.unitSystem == kRhinoCentimetres) return kInchesPerCentimetre;
  return 1.0;
}

void ApplyRhinoAttributes(RhinoConversion& c, EntData* entity, const RhinoObject& object, bool scale) {
  if (!entity) return;
  const double s = c.model ? RhinoUnitFactor(*c.model) : 1.0;
  if (scale && s != 1.0) {
    XformRequest request;
    request.mode = kXformAllPoints;
    request.xform.Scale(s, s, s);
    entity->Transform(request);
  }
  const RhinoAttributes& a = object.attributes;
  const bool layerKnown = c.model && a.layerIndex >= 0 && static_cast<std::size_t>(a.layerIndex) < c.model->layers.size();
  if (layerKnown) {
    const std::string name = Cut(c.model->layers[static_cast<std::size_t>(a.layerIndex)].name, kLayerNameMax);
    EntApi::SetLayerByName(entity, name.c_str(), 1);
  }
  RGBColor colour;
  if (a.colorSource == 0 && layerKnown) colour = c.model->layers[static_cast<std::size_t>(a.layerIndex)].color;
  else if (a.colorSource == 1) colour = a.color;
  EntApi::SetColor(entity, colour);
  if (a.mode == 1) entity->Header.Shown = 0;
  if (a.mode == 2) entity->Header.Locked = 1;
}

EntData* MakeNurbsCurveEntity(RhinoConversion& c, const RhinoCurve& curve, bool flatten) {
  Line(c, kNurbsCurveText);
  const int count = static_cast<int>(curve.controlPoints.size());
  if (curve.kind != RhinoCurve::Kind::Nurbs || count <= 0 || count >= kMaxCurvePoints) return nullptr;
  std::vector<Pt3D> points;
  std::vector<double> weights;
  for (const RhinoControlPoint& p : curve.controlPoints) {
    double w = p[3];
    if (!Finite(w) || w < kSmallestCurveWeight) w = 1.0;
    points.push_back({p[0] / w, p[1] / w, flatten ? 0.0 : p[2] / w});
    weights.push_back(w);
  }
  // A curve the kernel cannot make would be an entity showing nothing.
  if (!flatten)
    return NewControlPointCurve(curve.order - 1, curve.rational ? 1 : 0, count, static_cast<int>(curve.knots.size()),
                                curve.knots.data(), points.data(), weights.data());
  auto entity = std::unique_ptr<EntData>(NewEntityOfKind(EntKind::kKernelCurve));
  if (!entity) return nullptr;
  const bool wire = MakeAcisBSplineWire(curve.order - 1, curve.rational ? 1 : 0, count,
                                        static_cast<int>(curve.knots.size()), curve.knots.data(), points.data(),
                                        weights.data(), entity.get()) != 0;
  if (!wire || !entity->Regenerate()) return nullptr;
  return entity.release();
}

EntData* MakeLineEntity(RhinoConversion& c, const RhinoCurve& curve, bool flatten) {
  Line(c, kLineText);
  if (curve.kind != RhinoCurve::Kind::Line) return nullptr;
  Pt3D a = curve.start, b = curve.end;
  if (flatten) a.z = b.z = 0;
  for (const Pt3D* p : {&a, &b})
    if (!Finite(p->x) || !Finite(p->y) || !Finite(p->z)) return nullptr;
  EntData* line = nullptr;
  if (EntApi::NewLineTwoPoints(&a, &b, &line) != EntApi::kDone) return nullptr;
  return line;
}

void ConvertRhinoObject(RhinoConversion& c, const RhinoObject& object) {
  switch (object.kind) {
    case RhinoObject::Kind::Curve:
      ConvertRhinoCurve(c, object, object.curve, false, true, nullptr);
      ++c.tally.curves;
      break;
    case RhinoObject::Kind::Surface:
      ConvertRhinoSurface(c, object);
      ++c.tally.surfaces;
      break;
    case RhinoObject::Kind::Brep:
      ConvertRhinoBrep(c, object);
      ++c.tally.breps;
      break;
    case RhinoObject::Kind::Mesh:
      ConvertRhinoMesh(c, object);
      ++c.tally.meshes;
      break;
    case RhinoObject::Kind::Annotation:
      if (object.subKind == "text") ConvertRhinoText(c, object);
      ++c.tally.annotations;
      break;
    case RhinoObject::Kind::Point:
      ConvertRhinoPoint(c, object);
      ++c.tally.points;
      break;
    case RhinoObject::Kind::Other:
      ++c.tally.other;
      break;
  }
}
