#pragma once
// A model that holds one entity of every kind the program writes, and the
// tables around them (layers, views, page setup, PDF options, links), built
// into the current document. The model corpus and the damaged-file tests
// start from it.
#include <cstdint>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/view/ModelWindowData.h"
#include "display/view/PageSetup.h"
#include "drafting/HatchClass.h"
#include "drafting/HotButtonClass.h"
#include "drafting/PictClass.h"
#include "drafting/PolyClass.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Spline.h"
#include "kernel/Topology.h"

namespace sample_model {

inline bool Add(EntData* entity) {
  if (entity && gEntList->Append(entity)) return true;
  delete entity;
  return false;
}

template <class Kernel>
inline bool AddKernel(Kernel* entity, kern::BodyPtr body, std::uint8_t subType) {
  if (subType) entity->Header.SubType = subType;
  ReplaceAcisEntity(entity, body.release(), 1);
  return Add(entity);
}

inline bool AddCurves() {
  bool ok = Add(PointClass::ConstructAt({1, 2, 3}));
  LineClass* line = LineClass::ConstructEmpty();
  const Pt3D ends[2] = {{0, 0, 0}, {10, 5, 0}};
  line->AssignPoints(ends, 2);
  ok = Add(line) && ok;
  CircleArcSpec arc;
  arc.Center = {5, 5, 0};
  arc.Radius = 2.5;
  arc.EndAngle = 270;
  ok = Add(CircleClass::ConstructFromArcSpec(arc)) && ok;
  auto* conic = new ConicClass;
  conic->Header.SetSubType(ConicSubType::kThreePoints);
  conic->SetRho(0.66);
  const Pt3D apex[3] = {{0, 0, 0}, {4, 0, 0}, {1, 3, 0}};
  conic->AssignPoints(apex, 3);
  conic->Regenerate();
  ok = Add(conic) && ok;
  ok = Add(new EllipseClass({0, 0, 0}, {4, 0, 0}, {0, 0, 1}, 0.5, 0, 360, 0)) && ok;
  const Pt3D through[4] = {{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 3, 1}};
  SplineClass* spline = SplineClass::ConstructFromPoints(through, 4);
  if (spline) spline->Regenerate();
  ok = Add(spline) && ok;
  BSplClass* bspline = BSplClass::ConstructFromPoints(through, 4, 3);
  if (bspline) bspline->Regenerate();
  return Add(bspline) && ok;
}

inline bool AddKernelEntities(bool splineSolid) {
  kern::BodyPtr block, sheet, edge, torus, spline;
  if (!kern::Block(10, 6, 4, block).ok()) return false;
  if (!kern::PieceBody(kern::Faces(*block).front(), sheet).ok()) return false;
  if (!kern::PieceBody(kern::Edges(*block).front(), edge).ok()) return false;
  bool ok = AddKernel(new SolidClass, std::move(block), 16);
  // Spline curves and surfaces, whose counts the readers take from the data.
  if (splineSolid) {
    ok = kern::Torus({20, 0, 0}, 5, 1, torus).ok() && kern::ConvertToSpline(*torus, spline).ok() && ok;
    ok = spline && AddKernel(new SolidClass, std::move(spline), 16) && ok;
  }
  ok = AddKernel(new ASurfClass, std::move(sheet), 225) && ok;
  auto* curve = new ACurveClass;
  curve->PId = 77;
  return AddKernel(curve, std::move(edge), 0) && ok;
}

// A hatch of two line families, one dashed, linked to the four sides of a
// square.
inline bool AddHatch() {
  HatchData pattern;
  pattern.SetName("ISOIron");
  pattern.Layers.resize(2);
  pattern.Layers[0].Angle = 45;
  pattern.Layers[1].Angle = 135;
  pattern.Layers[1].LineCount = 2;
  pattern.Layers[1].LineSpacing = 0.25;
  pattern.Layers[1].ParseDashes("0.5, 0.25");
  auto* hatch = new HatchClass(pattern);
  hatch->Header.SubType = HatchClass::kSubtypeLinked;
  const Pt3D corners[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  for (int i = 0; i < 4; ++i) {
    LineClass* side = LineClass::ConstructEmpty();
    const Pt3D ends[2] = {corners[i], corners[(i + 1) % 4]};
    side->AssignPoints(ends, 2);
    if (Add(side)) hatch->AddBoundary(side);
  }
  return Add(hatch);
}

inline bool AddDrafting() {
  const Pt3D quad[4] = {{0, 0, 5}, {2, 0, 5}, {2, 2, 5}, {0, 2, 5}};
  bool ok = Add(new MeshClass(quad, 4));
  auto* polygon = new PolyClass;
  const Pt3D outline[5] = {{6, 0, 0}, {8, 0, 0}, {8, 2, 0}, {6, 2, 0}, {6, 0, 0}};
  polygon->AssignPoints(outline, 5);
  polygon->SetFillColor({0, 255, 0});
  ok = Add(polygon) && ok;
  BmpPicture bitmap;
  bitmap.width = 6;
  bitmap.height = 4;
  for (int i = 0; i < 24; ++i) bitmap.pixels.push_back(i < 12 ? 0x00FF8000u : static_cast<std::uint32_t>(i * 9999));
  ok = Add(new PictClass(&bitmap)) && ok;
  ok = Add(new HotButtonClass({10, 10, 0})) && ok;
  ok = Add(new LightClass(LightKind::kSpot, {0, 0, 20}, {0, 0, -1}, 0.75)) && ok;
  auto* plane = new CPClass(PlaneSubType::kNamed);
  plane->SetName("Side plane");
  ok = Add(plane) && ok;
  auto* named = new EntData;
  named->Header.SetKind(EntKind::kUnclassed);
  const Pt3D points[2] = {{1, 2, 3}, {4, 5, 6}};
  named->AssignPoints(points, 2);
  named->SetName("named");
  return Add(named) && ok;
}

// The tables: layers that hold the entities (the last one a layer of its
// own), a stored view, a page setup and PDF options of the user's.
inline void SetTables() {
  const LayerId geometry = gLayers->CreateLayer("Geometry", kRootLayer, false);
  const LayerId parts = gLayers->CreateLayer("Parts", kRootLayer, false);
  gLayers->CreateLayer("Holes", parts, false);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) e->GetEnt()->Header.LayerId = geometry;
  if (EntData* last = gEntList->LastEntity()) last->Header.LayerId = parts;
  ViewData view;
  view.SetName("Front");
  view.lensAngle = 35.5;
  CurrentDocumentViews().views.push_back(view);
  CurrentPageSetup().factor = 3;
  CurrentPageSetup().margin = 0.5;
  CurrentPdfOptions().index = 7;
}

// Builds the model into the current (empty) document; false when a part
// of it could not be made. The solid of spline geometry is most of a
// file's size.
inline bool Build(bool splineSolid = true) {
  bool ok = AddCurves();
  ok = AddKernelEntities(splineSolid) && ok;
  ok = AddHatch() && ok;
  ok = AddDrafting() && ok;
  SetTables();
  return ok;
}

}  // namespace sample_model
