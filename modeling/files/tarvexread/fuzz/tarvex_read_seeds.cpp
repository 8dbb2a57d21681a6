// Writes the seed corpus of the older-product reader's fuzz target with the
// program's own writer: files with layers, records nested in groups, a
// record longer than one block piece and a symbol section; and 3D files of
// the import road with a record of every converted kind (arcs of every
// class version), a millimetre flavour and sheets of views; and one with
// surfaces, groups, a volume, linear, radial and angular dimensions, a
// light, an instance, a wall, a hatch and a fill.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad_entities/core/LayerClass.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldFormatFile.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldDimensionRecords.h"
#include "files/tarvexread/OldPlacedRecords.h"
#include "files/tarvexread/OldRadialAngularRecords.h"
#include "files/tarvexread/OldSplineRecord.h"
#include "files/tarvexread/OldTextRecords.h"
#include "files/tarvexread/fuzz/FuzzRecords.h"
#include "files/tarvexread/tests/ModelRecordWriters.h"
#include "files/tarvexread/tests/OldProductFileWriter.h"

namespace {

using namespace tarvex;

bool Write(const std::string& path, int nesting, bool longRecord) {
  std::unique_ptr<OldFormatStream> out;
  if (!OpenOldFormatStream(out, path, kOpenWrite)) return false;
  ClassVersion(*out, 25, 3);
  ClassVersion(*out, 60, 12);
  std::int32_t count = 3;
  ExchangeFields(*out, "i", &count);
  fuzzrecords::WriteLine(*out, 12);
  for (int level = 0; level < nesting; ++level) fuzzrecords::BeginClump(*out, level + 1 < nesting ? 2 : 1);
  for (int level = 0; level < nesting; ++level) {
    fuzzrecords::WriteLine(*out, static_cast<std::uint8_t>(level));
    fuzzrecords::EndClump(*out);
  }
  if (nesting == 0) fuzzrecords::WriteLine(*out, 1);
  BeginBlock(*out, static_cast<std::uint32_t>(FindClass(*out, fuzzrecords::kStyle, true)));
  std::optional<std::string> name = std::string("Standard \xC3\xBF");
  double size = 0.125;
  ExchangeFields(*out, "Sd", &name, &size);
  if (longRecord) {
    const std::vector<unsigned char> filler(40000, 0x21);
    AppendBytes(*out, filler.data(), filler.size());
  }
  EndBlock(*out, true);
  return CloseOldFormatStream(std::move(out)) == 1;
}

void WriteEveryKind(OldFormatStream& s, std::uint16_t arcVersion) {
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

constexpr std::int32_t kEveryKindRecords = 10;

bool WriteRoadFile(const std::string& path, std::uint16_t arcVersion, std::uint8_t flavour) {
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

void PutLine(OldFormatStream& s, double y) {
  LineRecord line = zoltest::LineOf({0, y, 0}, {1, y, 0});
  zoltest::PutRecord(s, line);
}

constexpr std::int32_t kModelKindRecords = 13;

void WriteModelKinds(OldFormatStream& s) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarvex_read_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  LayerClass layers(false, false);
  layers.CreateLayer("Walls", kNoLayer, false);
  layers.CreateLayer("Doors", kNoLayer, false);
  gLayers = &layers;
  fuzzrecords::RegisterReaders();
  bool ok = Write(folder + "/flat.qm6", 0, false);
  fuzzrecords::RegisterReaders();
  ok = Write(folder + "/nested.qm6", 3, false) && ok;
  fuzzrecords::RegisterReaders();
  ok = Write(folder + "/long.qm6", 1, true) && ok;
  for (std::uint16_t version = 1; version <= 4; ++version)
    ok = WriteRoadFile(folder + "/road-arc" + std::to_string(version) + ".qm6", version, 0) && ok;
  ok = WriteRoadFile(folder + "/road-mm.trx", 0, 1) && ok;
  zoltest::OldProductFile kinds;
  kinds.models = {{"Body", kModelKindRecords, WriteModelKinds}};
  ok = kinds.Write(folder + "/road-model-kinds.qm6") && ok;
  gLayers = nullptr;
  return ok ? 0 : 1;
}
