// Writes the seed corpus of the native model fuzz target with the program's
// own writer: a document of two solids (one of spline geometry), a kernel
// surface, a kernel curve, a generic entity, a hatched square, a layer and
// a stored view, in
// both forms and in the save versions that put bodies into their records or
// into one kernel block.
//   native_model_seeds <folder>
#include <cstdio>
#include <memory>
#include <string>

#include "acis/AcisBinding.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/FileSpec.h"
#include "base/FileVersions.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/view/ModelWindowData.h"
#include "drafting/HatchClass.h"
#include "files/fuzz/FuzzDocument.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Spline.h"
#include "kernel/Topology.h"

namespace {

constexpr short kBinaryType = 1;
constexpr short kTextType = 2;
constexpr short kWholeModel = -1;

bool MakeDocument() {
  kern::BodyPtr block, sheet, edge, torus, spline;
  if (!kern::Block(10, 6, 4, block).ok()) return false;
  // Spline curves and surfaces, whose counts the readers take from the data.
  if (!kern::Torus({20, 0, 0}, 5, 1, torus).ok() || !kern::ConvertToSpline(*torus, spline).ok()) return false;
  auto* splineSolid = new SolidClass;
  splineSolid->Header.SubType = 16;
  ReplaceAcisEntity(splineSolid, spline.release(), 1);
  gEntList->Append(splineSolid);
  if (!kern::PieceBody(kern::Faces(*block).front(), sheet).ok()) return false;
  if (!kern::PieceBody(kern::Edges(*block).front(), edge).ok()) return false;
  auto* solid = new SolidClass;
  solid->Header.SubType = 16;
  ReplaceAcisEntity(solid, block.release(), 1);
  gEntList->Append(solid);
  auto* surface = new ASurfClass;
  surface->Header.SubType = 225;
  kern::BodyPtr covered;
  if (!kern::Copy(*sheet, covered).ok()) return false;
  ReplaceAcisEntity(surface, sheet.release(), 1);
  gEntList->Append(surface);
  // A construction surface (a cover of its profile) with its builder inputs.
  auto* cover = new ASurfClass;
  cover->Header.SubType = 14;
  cover->IntParam = {3, 7};
  cover->ShortParam = {1, 0, 4, 4};
  cover->PointParam = {Pt3D{0, 0, 1}, Pt3D{1, 2, 3}};
  cover->RealParam = {0.5, 10, 0, 0, 0, 0, 1e-6};
  ReplaceAcisEntity(cover, covered.release(), 1);
  gEntList->Append(cover);
  auto* curve = new ACurveClass;
  curve->PId = 77;
  ReplaceAcisEntity(curve, edge.release(), 1);
  gEntList->Append(curve);
  auto* named = new EntData;
  named->Header.SetKind(EntKind::kUnclassed);
  const Pt3D points[2] = {{1, 2, 3}, {4, 5, 6}};
  named->AssignPoints(points, 2);
  named->SetName("named");
  if (!gEntList->Append(named)) delete named;
  // A hatch of two line families, one dashed, linked to the four sides of a
  // square.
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
    if (!gEntList->Append(side)) {
      delete side;
      continue;
    }
    hatch->AddBoundary(side);
  }
  if (!gEntList->Append(hatch)) delete hatch;
  gLayers->CreateLayer("Parts", kRootLayer, false);
  ViewData view;
  view.SetName("Front");
  CurrentDocumentViews().views.push_back(view);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: native_model_seeds <folder>\n", stderr);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.empty() || folder.back() != '/') folder += '/';
  FuzzDocument::StartProcess();
  FuzzDocument document;
  if (!MakeDocument()) return 1;
  int written = 0;
  for (short version : {kDefaultSaveVersion, std::int16_t{6}, std::int16_t{5}}) {
    FILE_SetSaveVersion(version);
    for (short type : {kBinaryType, kTextType}) {
      const std::string name = "v" + std::to_string(version) + (type == kTextType ? ".txt" : ".bin");
      if (FILE_SaveFile(FileSpec(folder.c_str(), name.c_str()), type, kWholeModel) == 1) ++written;
    }
  }
  FILE_SetSaveVersion(kDefaultSaveVersion);
  std::printf("%d seed models written to %s\n", written, folder.c_str());
  return written == 6 ? 0 : 1;
}
