#pragma once
// The 3D files of the older-product import road among the reader's fuzz
// seeds, written with the program's own writer: a record of every converted
// kind (arcs of every class version), a millimetre flavour and sheets of
// views; and one with surfaces, groups, a volume, linear, radial and angular
// dimensions, a light, an instance, a wall, a hatch and a fill. The mutation
// tests damage the same files.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldDimensionRecords.h"
#include "files/tarvexread/OldFormatFile.h"
#include "files/tarvexread/OldPlacedRecords.h"
#include "files/tarvexread/OldRadialAngularRecords.h"
#include "files/tarvexread/OldSplineRecord.h"
#include "files/tarvexread/OldTextRecords.h"
#include "files/tarvexread/tests/ModelRecordWriters.h"
#include "files/tarvexread/tests/OldProductFileWriter.h"

namespace tarvex_road_seeds {

using namespace tarvex;

inline void WriteEveryKind(OldFormatStream& s, std::uint16_t arcVersion) {
  if (arcVersion > 0) s.classes[static_cast<std::size_t>(FindClass(s, 28, true))].version = arcVersion;
  LineRecord line;
  LineRecord::Init(27, line);
  line.end = Pt3D(25.4, 0, 0);
  line.arrowFlags = ArrowBit::kStart | ArrowBit::kEnd | 6;
  line.header.tag = 2;
  zoltest::PutRecord(s, line);
  for (std::int16_t code = 28; code <= 31; ++code) {
    ArcRecord arc;
    ArcRecord::Init(code, arc);
    arc.start = Pt3D(1, 0, 0);
    arc.end = Pt3D(0, 1, 0);
    arc.axis = Pt3D(0, 1, 0);
    arc.auxPoint = Pt3D(0.7, 0.7, 0);
    arc.arrowFlags = ArrowBit::kEnd;
    zoltest::PutRecord(s, arc);
  }
  PointRecord point;
  PointRecord::Init(32, point);
  zoltest::PutRecord(s, point);
  EllipseRecord ellipse;
  EllipseRecord::Init(33, ellipse);
  ellipse.matrix = {2, 0.1, 0, 0, 1, 0, 0, 0, 0};
  ellipse.endAngle = 3;
  zoltest::PutRecord(s, ellipse);
  ChainRecord chain;
  ChainRecord::Init(34, chain);
  chain.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  zoltest::PutRecord(s, chain);
  TextRecord text;
  TextRecord::Init(35, text);
  text.frame = {1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1, 0, 0, 0, 0, 1};
  StyleRecord style;
  style.size = 0.25f;
  style.fontName = "Arial";
  TextRun run;
  run.characters = "Label";
  run.changes.push_back({&style, 0});
  run.style = &style;
  text.runs.push_back(run);
  zoltest::PutRecord(s, text);
  SplineRecord spline;
  SplineRecord::Init(69, spline);
  spline.order = 3;
  spline.splineFlags = SplineFlag::kRational | SplineFlag::kKnotRange;
  spline.knotLimit = 9;
  spline.Reserve(7);
  for (std::size_t i = 0; i < 7; ++i) spline.x[i] = static_cast<double>(i), spline.w[i] = 1;
  spline.attached = std::make_unique<SplineRecord>();
  SplineRecord::Init(69, *spline.attached);
  spline.attached->order = 4;
  spline.attached->splineFlags = 0;
  spline.attached->Reserve(5);
  zoltest::PutRecord(s, spline);
}

inline constexpr std::int32_t kEveryKindRecords = 10;

inline bool WriteRoadFile(const std::string& path, std::uint16_t arcVersion, std::uint8_t flavour) {
  zoltest::OldProductFile file;
  file.flavour = flavour;
  file.models = {{"Body", kEveryKindRecords, [arcVersion](OldFormatStream& s) { WriteEveryKind(s, arcVersion); }},
                 {"Frame", 0, nullptr}};
  // The side view seen from -y through its world-to-view matrix.
  zoltest::OldSheetView side{"Side", 0, 0};
  side.worldToView = Matrix16{1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, -10, 0, 0, 0, 1};
  file.sheets = {{{"Top", 0, 2}}, {{"", 1, 0}, side}};
  file.namedViews = {{"Top", {0, 0, 0}, {0, 0, 10}, {0, 1, 0}}, {"Detail", {1, 0, 0}, {1, -10, 5}, {0, 0, 1}}};
  return file.Write(path);
}

inline void PutLine(OldFormatStream& s, double y) {
  LineRecord line = zoltest::LineOf({0, y, 0}, {1, y, 0});
  zoltest::PutRecord(s, line);
}

inline constexpr std::int32_t kModelKindRecords = 13;

inline void WriteModelKinds(OldFormatStream& s) {
  NurbSurfRecord patch = zoltest::PlanarPatch({0, 0, 0}, {2, 0, 0}, {0, 2, 0});
  zoltest::TrimLoop discarded = zoltest::SquareLoop();
  discarded.flag = 1;
  zoltest::PutTrimmedSurface(s, patch, {zoltest::SquareLoop(), discarded});
  NurbSurfRecord rational = zoltest::PlanarPatch({0, 0, 3}, {1, 0, 0}, {0, 1, 0}, SurfFlag::kRational);
  rational.weights = {1, 0.5, 0, 1};
  rational.setting5 = 5;
  zoltest::PutRecord(s, rational);
  ClumpRecord outer;
  ClumpRecord::Init(45, outer);
  outer.memberCount = 2;
  outer.matrix[3] = 4;
  outer.writeMembers = [](OldFormatStream& out) {
    PutLine(out, 0);
    ClumpRecord inner;
    ClumpRecord::Init(45, inner);
    inner.memberCount = 1;
    inner.writeMembers = [](OldFormatStream& o) { PutLine(o, 1); };
    zoltest::PutRecord(out, inner);
  };
  zoltest::PutRecord(s, outer);
  const zoltest::UnitCube cube;
  zoltest::PutVolume(s, cube.Edges(), {cube.faces.begin(), cube.faces.end()});
  LinearDimRecord dimension;
  LinearDimRecord::Init(38, dimension);
  dimension.p2 = {2, 0, 0};
  dimension.p3 = {1, 1, 0};
  dimension.linearKind = 4;
  dimension.axisPoint = {0, 2, 0};
  dimension.base.text = "R#mm";
  auto text = std::make_unique<TextRecord>();
  TextRecord::Init(35, *text);
  text->runs.push_back(TextRun{nullptr, "x", {}});
  dimension.base.textRecord = std::move(text);
  BeginBlock(s, static_cast<std::uint32_t>(FindClass(s, 38, true)));
  LinearDimRecord::Exchange(dimension, s);
  EndBlock(s, true);
  RadialDimRecord radial;
  RadialDimRecord::Init(39, radial);
  radial.radialFlags = 3;
  radial.p2 = {2, 0, 0};
  radial.p3 = {3, 1, 0};
  radial.base.text = "#mm";
  BeginBlock(s, static_cast<std::uint32_t>(FindClass(s, 40, true)));
  RadialDimRecord::Exchange(radial, s);
  EndBlock(s, true);
  AngularDimRecord angular;
  AngularDimRecord::Init(42, angular);
  angular.points[0] = {2, 2, 0};
  angular.points[1] = {0, 2, 0};
  angular.points[2] = {3, 0, 0};
  angular.points[6] = {0, 0, 1};
  BeginBlock(s, static_cast<std::uint32_t>(FindClass(s, 42, true)));
  AngularDimRecord::Exchange(angular, s);
  EndBlock(s, true);
  LightRecord light;
  LightRecord::Init(73, light);
  light.lightType = 3;
  light.target = {0, 0, -1};
  zoltest::PutRecord(s, light);
  SymbolInstanceRecord instance;
  SymbolInstanceRecord::Init(48, instance);
  instance.name = "Bolt";
  const double turned[16] = {0, -0.5, 0, 4, 0.5, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 1};
  std::copy(turned, turned + 16, instance.matrix);
  zoltest::PutRecord(s, instance);
  WallRecord wall;
  WallRecord::Init(49, wall);
  wall.wallSide = 0x10;
  wall.nested = {1, [](OldFormatStream& out) { PutLine(out, 2); }};
  zoltest::PutRecord(s, wall);
  HatchRecord hatch;
  HatchRecord::Init(62, hatch);
  hatch.nested = {1, [](OldFormatStream& out) { PutLine(out, 3); }};
  zoltest::PutRecord(s, hatch);
  FillRecord fill;
  FillRecord::Init(63, fill);
  zoltest::PutRecord(s, fill);
  PutLine(s, 4);
}

}  // namespace tarvex_road_seeds

// Writes the road's seeds into folder (ending in "/"); their names, empty
// when one could not be written.
inline std::vector<std::string> WriteTarvexRoadSeeds(const std::string& folder) {
  using namespace tarvex_road_seeds;
  std::vector<std::string> names;
  bool ok = true;
  for (std::uint16_t version = 1; version <= 4; ++version) {
    names.push_back("road-arc" + std::to_string(version) + ".qm6");
    ok = WriteRoadFile(folder + names.back(), version, 0) && ok;
  }
  names.push_back("road-mm.trx");
  ok = WriteRoadFile(folder + names.back(), 0, 1) && ok;
  zoltest::OldProductFile kinds;
  kinds.models = {{"Body", kModelKindRecords, WriteModelKinds}};
  names.push_back("road-model-kinds.qm6");
  ok = kinds.Write(folder + names.back()) && ok;
  if (!ok) names.clear();
  return names;
}
