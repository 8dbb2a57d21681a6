// 3DM imports: the reader program's text parsed and its damage refused,
// objects converted by kind with units, layers, colours and states, the
// tally and its report, and whole files read through the reader program
// when Node.js and its library are installed.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "base/ChildProcess.h"
#include "base/LanguageText.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "drafting/TextClass.h"
#include "files/ExchangeReaders.h"
#include "files/RhinoChunks.h"
#include "files/RhinoConvert.h"
#include "files/RhinoImport.h"
#include "files/RhinoModel.h"
#include "kernel/Check.h"
#include "kernel/MassProps.h"
#include "kernel/Topology.h"
#include "native_fixture.h"
#include "test_paths.h"
#include "testing/mutants.h"

namespace {

// A reader text of the layers and objects given, in the unit system.
std::string Dump(int units, const std::string& layers, const std::string& objects) {
  // The sections stand in the order the parser reads them. Layers and objects are pasted in
  // without separators, so each string passed must be empty or end with a newline.
  return "zol3dm 1\nversion 70\nlength 0\ncomments \nproperties a b c 0\nsettings " + std::to_string(units) +
         " 0.001\nbitmaps 0\n" + layers + "lights 0\n" + objects + "usertables 0\nendmark\n";
}

// After the layer's index come visible, changeable, red, green, blue and the name.
const std::string kRedLayer = "layer 0 1 1 255 0 0 Parts\n";
// The record always carries the blue 0 0 255, which counts when colourSource is 1; 0 takes the
// layer's colour and 2 the material's. Mode 1 is hidden and 2 locked. The name is left empty, and
// the geometry must end with a newline so that "end" stands on its own line.
std::string Object(const std::string& geometry, int colourSource = 0, int mode = 0, int layer = 0) {
  return "object 0 " + std::to_string(layer) + " " + std::to_string(colourSource) + " 0 0 255 " +
         std::to_string(mode) + " 1 \n" + geometry + "end\n";
}
// 25.4 units along x, which is one inch when the unit system is millimetres.
const std::string kLine = "kind curve\nlinecurve 0 0 0 25.4 0 0\n";
// A flat 10 x 10 patch. The header gives the rational flag, the point counts in u and v, then the
// orders, and last the knot counts, which are order + points - 2, here 2 + 2 - 2 = 2. Control
// points run through v first: (0, 0), (0, 10), (10, 0), (10, 10), each followed by its weight.
const std::string kSquareSurface =
    "nurbssurface 0 2 2 2 2 0 0 0 0 2 2\nknotsu 0 1\nknotsv 0 1\ncvs 0 0 0 1 0 10 0 1 10 0 0 1 10 10 0 1\n";

// A brep of one face on the square with one trim, its lines after the
// trim's as given, in the reader text of the version.
const std::string kTrimLine = "nurbscurve 2 0 2 2\nknots 0 1\ncvs 0 0 0 1 1 0 0 1\n";
// The brep has one edge, whose curve is kTrimLine, and one face with a single loop. Version 2
// expects a uv line after the trim, while version 1 goes straight on, so an empty afterTrim is
// valid in version 1 alone.
std::string TrimDump(const std::string& afterTrim, int version = 2) {
  std::string text = Dump(0, "", Object("kind brep\nbrep 0 1 0 0 1 1\n" + kTrimLine + "face 0 1\n" + kSquareSurface +
                                        "loop 1 1\ntrim 0 0\n" + afterTrim));
  // Replaces just the leading "zol3dm 1"; the rest of the text is the same for both versions.
  return text.replace(0, std::string("zol3dm 1").size(), "zol3dm " + std::to_string(version));
}

// Changes the first occurrence only, and gives the text back unchanged when the pattern is not in
// it.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Parsing stops at the first damage, and the objects completed before it stay in the model. The
// expected object count therefore tells how far the parser came, not how many objects the text was
// meant to hold.
TEST(RhinoDumpTest, DamagedTextsAreRefusedKeepingWhatCameBefore) {
  const std::string good = Dump(2, kRedLayer, Object(kLine));
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    std::size_t objects;
  };
  // Position decides the count. Lights and bitmaps stand before the objects, so a bad number there
  // leaves 0 objects; the user tables follow them, so the one object read stays. A count that
  // merely exceeds the records present, as "lights 3", is accepted as long as the file's size
  // could hold that many.
  const std::vector<Case> cases = {
      {"a whole text", good, true, 1},
      {"another file", "hello\n", false, 0},
      {"another version", "zol3dm 9\nendmark\n", false, 0},
      {"the reader could not read the file", "zol3dm 1\nfailed not%20a%203DM%20model\n", false, 0},
      {"breaks off after an object", good.substr(0, good.find("usertables")), false, 1},
      {"an object without its end", Dump(2, "", Object(kLine) + "object 1 0 0 0 0 0 0 1 \nkind point\n"), false, 1},
      {"too few control points",
       Dump(0, "", Object("kind curve\nnurbscurve 2 0 3 3\nknots 0 0 1\ncvs 0 0 0 1 1 1 1 1\n")), false, 0},
      {"a surface larger than its line",
       Dump(0, "", Object("kind surface nurbs\nnurbssurface 0 2000000000 2000000000 2 2 0 0 0 0 0 0\nknotsu \nknotsv \n"
                          "cvs 0 0 0 1\n")),
       false, 0},
      {"a colour out of range", Dump(0, "layer 0 1 1 256 0 0 x\n", ""), false, 0},
      // Counts of tables whose records the text does not carry: each record
      // takes bytes of the file.
      {"lights the file can hold", Replaced(good, "lights 0", "lights 3"), true, 1},
      {"more lights than the file can hold", Replaced(good, "lights 0", "lights 374238568"), false, 0},
      {"a negative count of lights", Replaced(good, "lights 0", "lights -5"), false, 0},
      {"more bitmaps than the file can hold", Replaced(good, "bitmaps 0", "bitmaps 2147483647"), false, 0},
      {"more user tables than the file can hold", Replaced(good, "usertables 0", "usertables 99999"), false, 1},
      {"a trim's parameter curve", TrimDump("uv 2 4 0 1 0 1\n" + kTrimLine), true, 1},
      {"a trim without a parameter curve", TrimDump("uv none\n"), true, 1},
      {"the trim line of a reader before the curves", TrimDump("", 1), true, 1},
      {"a trim whose parameter curve line is missing", TrimDump(""), false, 0},
      {"a trim of an unknown type", TrimDump("uv 9 4 0 1 0 1\n" + kTrimLine), false, 0},
      {"a trim of no length", TrimDump("uv 2 4 1 1 0 1\n" + kTrimLine), false, 0},
      {"a trim from no vertex", TrimDump("uv 2 4 0 1 -1 1\n" + kTrimLine), false, 0},
      {"a parameter curve of order 1", TrimDump("uv 2 4 0 1 0 1\nnurbscurve 1 0 2 1\nknots 0\ncvs 0 0 0 1 1 0 0 1\n"),
       false, 0},
      {"a parameter curve of more knots than it has points",
       TrimDump("uv 2 4 0 1 0 1\nnurbscurve 2 0 2 3\nknots 0 1 2\ncvs 0 0 0 1 1 0 0 1\n"), false, 0},
      {"a parameter curve of no weight", TrimDump("uv 2 4 0 1 0 1\nnurbscurve 2 1 2 2\nknots 0 1\ncvs 0 0 0 0 1 0 0 1\n"),
       false, 0},
      {"a parameter curve that is a line", TrimDump("uv 2 4 0 1 0 1\nlinecurve 0 0 0 1 0 0\n"), false, 0},
      {"polycurves nested too deep", [] {
         // Twenty polycurves, each with the next as its single piece and a line innermost. The
         // text is well formed, so it is the depth alone that gets it refused.
         std::string nested = "kind curve\n";
         for (int i = 0; i < 20; ++i) nested += "polycurve 1\n";
         return Dump(0, "", Object(nested + "linecurve 0 0 0 1 0 0\n"));
       }(),
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RhinoModel model;
    std::string problem;
    // The second argument is the size of the file, against which the table counts are measured.
    // Here it is the text's own length.
    EXPECT_EQ(ParseRhinoDump(c.text, c.text.size(), model, problem), c.ok) << problem;
    // A problem text is given exactly when the parse fails.
    EXPECT_EQ(c.ok, problem.empty());
    EXPECT_EQ(model.objects.size(), c.objects);
  }
  RhinoModel model;
  std::string problem;
  // The uv line holds the trim's type, its iso value, the parameter range and the start and end
  // vertices. Type 4 is a singular trim, so it may begin and end at the same vertex, 3 here.
  const std::string trimmed = TrimDump("uv 4 6 0.25 0.75 3 3\n" + kTrimLine);
  ASSERT_TRUE(ParseRhinoDump(trimmed, trimmed.size(), model, problem)) << problem;
  const RhinoTrim& trim = model.objects.at(0).brep.faces.at(0).loops.at(0).trims.at(0);
  EXPECT_TRUE(trim.hasUv);
  EXPECT_EQ(trim.type, kRhinoSingularTrim);
  EXPECT_EQ(trim.iso, 6);
  EXPECT_EQ(trim.first, 0.25);
  EXPECT_EQ(trim.last, 0.75);
  EXPECT_EQ(trim.startVertex, 3);
  EXPECT_EQ(trim.uv.controlPoints.size(), 2u);
  model.Reset();
  // Names are percent-encoded so that one with spaces stays a single field: %20 becomes a space
  // and %22 a quotation mark. The text also shows that the sections between the version line and
  // the end mark may be absent.
  ASSERT_TRUE(ParseRhinoDump("zol3dm 1\nlayer 0 0 0 1 2 3 My%20%22Layer%22\nendmark\n", 1000, model, problem));
  ASSERT_EQ(model.layers.size(), 1u);
  EXPECT_EQ(model.layers[0].name, "My \"Layer\"");
  EXPECT_FALSE(model.layers[0].visible);
  EXPECT_FALSE(model.layers[0].changeable);
  EXPECT_EQ(model.layers[0].color, (RGBColor{1, 2, 3}));
}

class RhinoImportTest : public NativeFileTest {
 protected:
  // Places the text's model as an import does.
  int Place(const std::string& text, bool autoHeal = false) {
    // Follows the two steps of a file import, filling the shared model and then placing it, but
    // takes the text directly instead of running the reader program. The result is what
    // PlaceRhinoModel returns, the number of entities placed.
    std::string problem;
    RhinoModel& model = TheRhinoModel();
    model.Reset();
    // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. Placing goes on with whatever was parsed.
    EXPECT_TRUE(ParseRhinoDump(text, text.size(), model, problem)) << problem;
    // Only the name is made up here; no such file is written to the folder.
    const FileSpec file((folder_ + "/").c_str(), "model.3dm");
    return PlaceRhinoModel(file, ImportRhinoOptions{0, autoHeal});
  }
  // Keeps the order of the list, which the tests comparing with a table of expected entities
  // depend on. The pointers still belong to the list and end with its next clearing.
  std::vector<EntData*> Entities() const {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) out.push_back(e->GetEnt());
    return out;
  }
  // Hides the base fixture's Count() without arguments, so in these tests a kind must be given.
  int Count(int kind) const {
    int n = 0;
    for (EntData* e : Entities()) n += e->Header.Kind == kind;
    return n;
  }
};

// The model's unit decides the factor: 25.4 mm / 25.4 and 2.54 cm / 2.54 both come to 1 inch. The
// length read back must match to 1e-9.
TEST_F(RhinoImportTest, LinesComeInInchesByTheModelsUnits) {
  const struct {
    int units;
    const char* line;
    double length;
  } cases[] = {
      {2, "linecurve 0 0 0 25.4 0 0", 1.0},   // millimetres
      {3, "linecurve 0 0 0 2.54 0 0", 1.0},   // centimetres
      {4, "linecurve 0 0 0 2.54 0 0", 2.54},  // metres are taken as inches
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    // Empties the list between cases, so that FirstEntity below is this case's line and not an
    // earlier one.
    gEntList->Clear(true);
    ASSERT_EQ(Place(Dump(c.units, kRedLayer, Object(std::string("kind curve\n") + c.line + "\n"))), 1);
    auto* line = dynamic_cast<LineClass*>(gEntList->FirstEntity());
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(CurveClass::GetLength(line), c.length, 1e-9);
    EXPECT_TRUE(LastRhinoTally().Empty());
  }
}

// The same line is imported with different attribute fields. Its record holds blue in each case,
// so a result of red shows the layer's colour was taken, and black that neither was.
TEST_F(RhinoImportTest, AttributesGiveLayerColourAndState) {
  const std::string layers = kRedLayer + "layer 1 1 1 0 255 0 Other\n";
  const struct {
    const char* what;
    int colourSource, mode, layer;
    RGBColor colour;
    bool shown, locked;
    const char* layerName;
  } cases[] = {
      {"colour from the layer", 0, 0, 0, {255, 0, 0}, true, false, "Parts"},
      {"colour of its own", 1, 0, 1, {0, 0, 255}, true, false, "Other"},
      {"colour from the material: the default", 2, 0, 0, {0, 0, 0}, true, false, "Parts"},
      {"hidden", 0, 1, 0, {255, 0, 0}, false, false, "Parts"},
      {"locked", 0, 2, 0, {255, 0, 0}, true, true, "Parts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->Clear(true);
    // Unit system 0 is used where lengths do not matter to the test.
    ASSERT_EQ(Place(Dump(0, layers, Object(kLine, c.colourSource, c.mode, c.layer))), 1);
    EntData* line = gEntList->FirstEntity();
    RGBColor colour;
    EntApi::GetColor(line, &colour);
    EXPECT_EQ(colour, c.colour);
    // Shown and Locked are compared as truth values, whatever non-zero number they hold.
    EXPECT_EQ(line->Header.Shown != 0, c.shown);
    EXPECT_EQ(line->Header.Locked != 0, c.locked);
    char name[300] = {};
    EntApi::GetLayerName(line, name, sizeof name);
    EXPECT_STREQ(name, c.layerName);
  }
}

// A layer already in the drawing wins over one of the same name in the file: Kept is marked not
// visible in the text and still stays shown.
TEST_F(RhinoImportTest, LayersKeepTheirStatesAndTheFileDecidesOnlyNewOnes) {
  // Has to be added before the import, as it is the name's presence at that moment that makes the
  // file's state not apply.
  EntApi::AddLayer("Kept", 1, 0, 255);
  Place(Dump(0, "layer 0 0 1 0 0 0 Kept\nlayer 1 0 0 0 0 0 Hidden\nlayer 2 1 0 0 0 0 Locked\n", ""));
  std::int16_t id = -1;
  ASSERT_EQ(EntApi::FindLayer("Kept", &id), EntApi::kDone);
  for (const char* name : {"Hidden", "Locked"}) ASSERT_EQ(EntApi::FindLayer(name, &id), EntApi::kDone) << name;
  const auto shown = [](const char* name) {
    std::int16_t layer = -1;
    EntApi::FindLayer(name, &layer);
    return gLayers->IsLayerShown(layer);
  };
  EXPECT_TRUE(shown("Kept"));
  // Hidden decides first: a hidden, locked layer comes shown = false, locked = false.
  EXPECT_FALSE(shown("Hidden"));
  // Its record says visible and not changeable, and the lock does not hide it.
  EXPECT_TRUE(shown("Locked"));
}

// A polycurve is taken apart into its pieces, and a piece that cannot be converted is tallied
// without losing the others: of four pieces, three become lines and the arc adds 1 to the curves.
// Curve lines that carry just a kind, such as "curve polyline", have no geometry to convert.
TEST_F(RhinoImportTest, CurvesByKindAndTheTally) {
  const std::string poly =
      "kind curve\npolycurve 4\nlinecurve 0 0 0 1 0 0\nlinecurve 1 0 0 1 1 0\ncurve arc\nlinecurve 1 1 0 0 1 0\n";
  // Control points are written already multiplied by their weight. With weight 2, the stored x
  // values 0, 2 and 4 stand for 0, 1 and 2.
  const std::string rational =
      "kind curve\nnurbscurve 3 1 3 4\nknots 0 0 1 1\ncvs 0 0 0 2 2 2 0 2 4 0 0 2\n";
  const std::string zeroWeight = "kind curve\nnurbscurve 2 1 2 2\nknots 0 1\ncvs 0 0 0 0 1 0 0 1\n";
  const struct {
    const char* what;
    std::string object;
    int lines, kernelCurves, curvesTally;
  } cases[] = {
      {"a polycurve: three lines, the arc counted", poly, 3, 0, 1},
      {"a polyline makes nothing", "kind curve\ncurve polyline\n", 0, 0, 1},
      {"a rational curve", rational, 0, 1, 0},
      {"a weight of 0 reads as 1", zeroWeight, 0, 1, 0},
      {"no control points", "kind curve\nnurbscurve 2 0 0 0\nknots \ncvs \n", 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->Clear(true);
    Place(Dump(0, kRedLayer, Object(c.object)));
    EXPECT_EQ(Count(EntKind::kLine), c.lines);
    EXPECT_EQ(Count(EntKind::kKernelCurve), c.kernelCurves);
    EXPECT_EQ(LastRhinoTally().curves, c.curvesTally);
  }
  // The rational curve's control points were divided by their weight 2.
  gEntList->Clear(true);
  Place(Dump(0, kRedLayer, Object(rational)));
  EntData* curve = gEntList->FirstEntity();
  ASSERT_NE(curve, nullptr);
  // Stops the test before Pts[1] and Pts[2] are read from a curve with fewer points.
  ASSERT_GE(curve->NumDefPts, 3);
  EXPECT_NEAR(curve->Pts[1].x, 1.0, 1e-9);
  EXPECT_NEAR(curve->Pts[2].x, 2.0, 1e-9);
}

TEST_F(RhinoImportTest, MeshesPointsTextsAndOtherObjects) {
  // Four vertex indices are written per face. A triangle repeats its last one, as 3 2 4 4, and is
  // stored with -1 in the fourth place, while the quad 0 1 2 3 keeps all four.
  const std::string mesh = "kind mesh\nmesh 5 2 0 0\nv 0 0 0 1 0 0 1 1 0 0 1 0 0.5 1.5 0\nn \nf 0 1 2 3 3 2 4 4\n";
  const std::string faceNormals = "kind mesh\nmesh 3 1 0 1\nv 0 0 0 1 0 0 1 1 0\nn \nf 0 1 2 2\n";
  // Index 7 points past the three vertices, so the whole mesh is left out and tallied.
  const std::string outside = "kind mesh\nmesh 3 1 0 0\nv 0 0 0 1 0 0 1 1 0\nn \nf 0 1 7 7\n";
  // Six objects go in together: one mesh and one text are made, and the unconverted ones must not
  // stop those around them.
  Place(Dump(0, kRedLayer,
             Object(mesh) + Object(faceNormals) + Object(outside) +
                 Object("kind annotation text\ntext 1 2 3 0.25 Hello Arial\n") +
                 Object("kind annotation dimension\n") + Object("kind other Hatch\n")));
  ASSERT_EQ(Count(EntKind::kMesh), 1);
  for (EntData* e : Entities()) {
    if (auto* m = dynamic_cast<MeshClass*>(e)) {
      ASSERT_EQ(m->Data.NumFaces, 2);
      EXPECT_EQ(m->Data.Faces[0].vertex[3], 3);   // a quad
      EXPECT_EQ(m->Data.Faces[1].vertex[3], -1);  // a triangle
    }
    if (auto* t = dynamic_cast<TextClass*>(e)) {
      EXPECT_EQ(t->GetText(), "Hello");
    }
  }
  EXPECT_EQ(Count(EntKind::kText), 1);
  const RhinoTally& tally = LastRhinoTally();
  EXPECT_EQ(tally.meshes, 2);       // the one with face normals and the one outside its vertices
  EXPECT_EQ(tally.annotations, 2);  // a converted text stays counted
  EXPECT_EQ(tally.other, 1);
}

// Builds a box by hand in two reader versions and checks which entities, and how many tallied
// failures, come from it and from a range of surfaces and damaged breps. Healing joins the faces
// of a closed brep into one solid; without it each face becomes a surface of its own.
TEST_F(RhinoImportTest, SurfacesAndBrepsBecomeTrimmedSurfacesOrOneSolid) {
  // A 10 x 10 x 10 box: six planar faces, each bounded by four of twelve edges.
  const double s = 10;
  // The bottom corners are 0 to 3 and the top ones 4 to 7, each directly above its counterpart.
  const double corners[8][3] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
  // Pairs of corner indices, in the direction the edge's curve runs.
  const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  // Edge indices in the order of the face's loop. The direction of an edge along the loop is not
  // recorded here, since two neighbouring faces use the same edge.
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 9, 4, 8}, {1, 10, 5, 9}, {2, 11, 6, 10}, {3, 8, 7, 11}};
  // Each face's surface spans its corners: (u, v) over two of its edges.
  const auto surfaceOf = [&](int f) {
    // The first edge gives a and b, the side from u = 0 to u = 1. In face 0 that is edge 0, from
    // corner 0 to corner 1.
    const int* e = faces[f];
    const double* a = corners[edges[e[0]][0]];
    const double* b = corners[edges[e[0]][1]];
    // The corner across from a: the far end of the third edge.
    const double* d = corners[edges[e[2]][0] == edges[e[0]][0] || edges[e[2]][0] == edges[e[0]][1] ? edges[e[2]][1]
                                                                                                  : edges[e[2]][0]];
    double c[3], dd[3];
    for (int k = 0; k < 3; ++k) {
      dd[k] = d[k];
      // Completes the parallelogram: in face 0, (0, 0, 0) + (10, 10, 0) - (10, 0, 0) = (0, 10, 0).
      c[k] = a[k] + d[k] - b[k];
    }
    std::ostringstream out;
    // 17 digits bring a double back from text without loss.
    out.precision(17);
    // v runs fastest, so the points go out as a, c, b, d: c lies at u = 0, v = 1 and b at u = 1, v
    // = 0.
    out << "nurbssurface 0 2 2 2 2 0 0 0 0 2 2\nknotsu 0 1\nknotsv 0 1\ncvs " << a[0] << ' ' << a[1] << ' ' << a[2]
        << " 1 " << c[0] << ' ' << c[1] << ' ' << c[2] << " 1 " << b[0] << ' ' << b[1] << ' ' << b[2] << " 1 "
        << dd[0] << ' ' << dd[1] << ' ' << dd[2] << " 1\n";
    return out.str();
  };
  std::ostringstream brep;
  // Three flags, then the numbers of surfaces, edges and faces. The records must follow in that
  // order and number: six surfaces, twelve edge curves, six faces.
  brep << "kind brep\nbrep 1 1 0 6 12 6\n";
  for (int f = 0; f < 6; ++f) brep << surfaceOf(f);
  for (const auto& e : edges) {
    const double* a = corners[e[0]];
    const double* b = corners[e[1]];
    brep << "nurbscurve 2 0 2 2\nknots 0 1\ncvs " << a[0] << ' ' << a[1] << ' ' << a[2] << " 1 " << b[0] << ' '
         << b[1] << ' ' << b[2] << " 1\n";
  }
  // Kept before the faces are written, so that withCurves can put its own faces after the same
  // surfaces and edges.
  const std::string head = brep.str();
  for (int f = 0; f < 6; ++f) {
    // A face repeats its surface in full and does not refer to the list in the head.
    brep << "face 0 1\n" << surfaceOf(f) << "loop 1 4\n";
    // An edge index and the reversed flag, which stays 0 for all edges in this version of the box.
    for (int k = 0; k < 4; ++k) brep << "trim " << faces[f][k] << " 0\n";
  }
  // The same box as a reader of version 2 gives it: each trim along its
  // loop with its curve in the face's parameter plane (a at (0, 0), b at
  // (1, 0)); with off, the first face's first curve runs off the surface.
  const auto withCurves = [&](bool off, int faceCount = 6) {
    std::ostringstream out;
    std::string top = head;
    // Changes just the face count at the end of the 17 characters. The flags, six surfaces and
    // twelve edges remain, so a box with five faces still announces itself as before.
    if (faceCount != 6) top.replace(top.find("brep 1 1 0 6 12 6"), 17, "brep 1 1 0 6 12 " + std::to_string(faceCount));
    out << top;
    for (int f = 0; f < faceCount; ++f) {
      out << "face 0 1\n" << surfaceOf(f) << "loop 1 4\n";
      const int* e = faces[f];
      const double* a = corners[edges[e[0]][0]];
      const double* b = corners[edges[e[0]][1]];
      // The same choice of corner as in surfaceOf. The two must agree, or the parameters would
      // belong to a different patch than the one written.
      const double* far = corners[edges[e[2]][0] == edges[e[0]][0] || edges[e[2]][0] == edges[e[0]][1] ? edges[e[2]][1]
                                                                                                       : edges[e[2]][0]];
      // The corner's parameters: p - a = u (b - a) + v (far - b).
      const auto uv = [&](int corner) {
        // Solves a 2 x 2 system by dot products because the two directions need not be at right
        // angles. In face 2, corner 4 gives uu = 100, uv = -100, vv = 200, pu = 0 and pv = 100, so
        // det = 10000 and both u and v come to 1.
        double pu = 0, pv = 0, uu = 0, uv = 0, vv = 0;
        for (int k = 0; k < 3; ++k) {
          const double du = b[k] - a[k], dv = far[k] - b[k], p = corners[corner][k] - a[k];
          pu += p * du;
          pv += p * dv;
          uu += du * du;
          uv += du * dv;
          vv += dv * dv;
        }
        const double det = uu * vv - uv * uv;
        // to_chars: the dump's numbers never take the locale's decimal comma.
        char text[64];
        // The first number may use 30 characters, more than the shortest form of a double needs,
        // which leaves room for the space and the second number.
        auto end = std::to_chars(text, text + 30, (pu * vv - pv * uv) / det).ptr;
        *end++ = ' ';
        end = std::to_chars(end, text + sizeof text, (pv * uu - pu * uv) / det).ptr;
        // to_chars writes no terminating zero, so the string is built from the range.
        return std::string(text, end);
      };
      // Walks the loop corner by corner from the start of the first edge, which is therefore never
      // reversed itself.
      int at = edges[e[0]][0];
      for (int k = 0; k < 4; ++k) {
        // An edge is reversed when it does not start at the current corner. Face 2 goes 0 to 1 to
        // 5, then edge 4 is stored as (4, 5) and must be walked back to 4, and edge 8 back to 0,
        // where the loop closes.
        const bool reversed = edges[e[k]][0] != at;
        const int to = reversed ? edges[e[k]][0] : edges[e[k]][1];
        // The uv line carries the range 0 to 1 and the two corners as vertices. With off, the very
        // first curve starts at (0.5, 0.5) in place of (0, 0), while its edge and vertices stay
        // right; healing must still give the solid.
        out << "trim " << e[k] << ' ' << reversed << "\nuv 2 0 0 1 " << at << ' ' << to
            << "\nnurbscurve 2 0 2 2\nknots 0 1\ncvs " << (off && f == 0 && k == 0 ? "0.5 0.5" : uv(at)) << " 0 1 "
            << uv(to) << " 0 1\n";
        // The end of one trim is the start of the next, which keeps the loop connected.
        at = to;
      }
    }
    return out.str();
  };
  // The expected numbers are solids, surfaces, tallied breps and tallied surfaces. Cases with uv
  // lines must set version 2. In the weighted case the stored 2e6 looks harmless, but 2e6 / 0.001
  // = 2e9 is beyond the limit.
  const struct {
    const char* what;
    std::string objects;
    bool autoHeal;
    int solids, surfaces, brepsTally, surfacesTally;
    int version = 1;
  } cases[] = {
      {"a NURBS surface", Object("kind surface nurbs\n" + kSquareSurface), false, 0, 1, 0, 0},
      {"a plane surface makes nothing", Object("kind surface plane\n"), false, 0, 0, 0, 1},
      // |x| + |y| + |z| of a control point, as its weight places it, below 1e9.
      {"a surface reaching beyond the entity limit makes nothing",
       Object("kind surface nurbs\nnurbssurface 0 2 2 2 2 0 0 0 0 2 2\nknotsu 0 1\nknotsv 0 1\ncvs "
              "0 0 0 1 0 10 0 1 10 0 0 1 10 10 1e9 1\n"),
       false, 0, 0, 0, 1},
      {"and one its weight places beyond it",
       Object("kind surface nurbs\nnurbssurface 1 2 2 2 2 0 0 0 0 2 2\nknotsu 0 1\nknotsv 0 1\ncvs "
              "0 0 0 1 0 10 0 1 10 0 0 1 2e6 2e6 0 0.001\n"),
       false, 0, 0, 0, 1},
      {"a closed brep, healing off: six surfaces", Object(brep.str()), false, 0, 6, 0, 0},
      {"a closed brep, healing on: one solid", Object(brep.str()), true, 1, 0, 0, 0},
      {"a closed brep with its trims' curves, healing on: one solid", Object(withCurves(false)), true, 1, 0, 0, 0, 2},
      {"and with a curve off its edge", Object(withCurves(true)), true, 1, 0, 0, 0, 2},
      // Said to be solid, one face short: its faces come in as they are.
      {"an open brep with its trims' curves, healing on: five surfaces", Object(withCurves(false, 5)), true, 0, 5, 0, 0, 2},
      {"a brep neither one surface nor manifold", Object("kind brep\nbrep 0 0 0 0 0 0\n"), false, 0, 0, 1, 0},
      {"a face with a trim outside the edges", Object("kind brep\nbrep 0 1 0 0 0 1\nface 0 1\n" + kSquareSurface +
                                                      "loop 1 1\ntrim 5 0\n"),
       false, 0, 0, 1, 0},
      // Closed both ways but flat, folded onto itself: it bounds nothing.
      {"a closed surface around no volume is refused",
       Object("kind surface nurbs\nnurbssurface 0 3 3 2 2 1 1 0 0 3 3\nknotsu 0 1 2\nknotsv 0 1 2\ncvs "
              "0 0 0 1 0 1 0 1 0 0 0 1 1 0 0 1 1 1 0 1 1 0 0 1 0 0 0 1 0 1 0 1 0 0 0 1\n"),
       false, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->Clear(true);
    std::string text = Dump(0, kRedLayer, c.objects);
    // Dump writes version 1, so the header is rewritten for the case's version before the text is
    // placed.
    Place(text.replace(0, std::string("zol3dm 1").size(), "zol3dm " + std::to_string(c.version)), c.autoHeal);
    EXPECT_EQ(Count(EntKind::kSolid), c.solids);
    EXPECT_EQ(Count(EntKind::kKernelSurface), c.surfaces);
    EXPECT_EQ(LastRhinoTally().breps, c.brepsTally);
    EXPECT_EQ(LastRhinoTally().surfaces, c.surfacesTally);
    EXPECT_EQ(Count(EntKind::kKernelCurve) + Count(EntKind::kLine), 0) << "trim curves never reach the drawing";
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      const EntData* surface = e->GetEnt();
      // Other kinds are passed over; display points are asked of the kernel surfaces alone.
      if (surface && surface->Header.Kind == EntKind::kKernelSurface) {
        EXPECT_TRUE(surface->DispPts && surface->NumDispPts > 0) << "a surface comes in with its display points";
      }
    }
  }
}

// A kind with a count of 0 gets no line, and an empty tally gives an empty string. Counts are
// padded to four places, as "   1" and "  12". The surfaces' line starts with a newline even when
// it stands alone, and the curves' line has two tabs where the others have one.
TEST(RhinoReportTest, LinesByKindInTheirOrder) {
  RhinoTally arc;
  arc.curves = 1;
  EXPECT_EQ(UnconvertedObjectsText(arc), LanguageText(4538) + ":\t\t   1");
  RhinoTally plane;
  plane.surfaces = 1;
  EXPECT_EQ(UnconvertedObjectsText(plane), "\n" + LanguageText(4539) + ":\t   1");
  RhinoTally several;
  several.curves = 2;
  several.meshes = 12;
  several.other = 3;
  EXPECT_EQ(UnconvertedObjectsText(several), LanguageText(4538) + ":\t\t   2\n" + LanguageText(4543) + ":\t  12\n" +
                                                  LanguageText(6999) + ":\t   3");
  EXPECT_EQ(UnconvertedObjectsText(RhinoTally{}), "");
}

// The reader program and its library, when this machine has them.
class RhinoFileTest : public RhinoImportTest {
 protected:
  // The base set-up runs first because it creates the folder the sample models go to. A skip here
  // leaves out the test body, but TearDown still runs and undoes what was set.
  void SetUp() override {
    RhinoImportTest::SetUp();
    const std::string stage = ZOL_STAGE_DIR "/bin/read3dm";
    SetRhinoReaderScript(stage + "/read3dm.js");
    // The library's folder is looked for first, and node is started only if it exists.
    if (!std::filesystem::exists(stage + "/node_modules/rhino3dm") || std::system("node --version > /dev/null 2>&1") != 0)
      GTEST_SKIP() << "Node.js or the 3DM library is not installed";
    const std::string make = ZOL_DATA_SOURCE_DIR "/../modeling/files/tests/read3dm/make3dm.js";
    // The paths are passed as $0, $1 and $2 and quoted in the command, so that spaces in them do
    // not split an argument. The script writes the sample models into the test's folder and is
    // given 60 seconds.
    const ChildResult made =
        RunChildProcess("/bin/sh", {"-c", "node \"$0\" \"$1\" \"$2\"", make, stage + "/node_modules", folder_},
                        std::chrono::seconds(60));
    // The outcome comes first, as an exit code says something only about a program that ended by
    // itself.
    ASSERT_EQ(made.outcome, ChildOutcome::Exited);
    ASSERT_EQ(made.exitCode, 0);
  }
  void TearDown() override {
    // The script's path outlives the fixture object, so it is cleared for the tests that follow.
    SetRhinoReaderScript("");
    RhinoImportTest::TearDown();
  }
  FileSpec File(const char* name) const { return FileSpec((folder_ + "/").c_str(), name); }
  // Reads the summary an import wrote, as one string; a file that cannot be opened gives an empty
  // one.
  std::string Summary() const {
    std::ifstream in(RhinoSummaryPath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(RhinoFileTest, AModelOfEveryKindOpensOnItsLayers) {
  std::string reason;
  ASSERT_TRUE(ReadRhinoFile(File("parts.3dm"), reason)) << reason;
  EXPECT_EQ(TheRhinoModel().unitSystem, kRhinoMillimetres);
  // The point counts once points are entities of their own.
  const int placed = PlaceRhinoModel(File("parts.3dm"), ImportRhinoOptions{0, true});
  // The file has seven objects: five are converted, the polyline is tallied, and the point is
  // either an entity or in the tally. This line and the next hold in both cases.
  EXPECT_EQ(placed, 5 + Count(EntKind::kPoint));
  EXPECT_EQ(LastRhinoTally().points, 1 - Count(EntKind::kPoint));
  // The tally is kept apart from the model, so it can still be read after the model is emptied.
  EXPECT_TRUE(TheRhinoModel().objects.empty()) << "the model is emptied after the import";
  EXPECT_EQ(Count(EntKind::kLine), 1);
  EXPECT_EQ(Count(EntKind::kKernelCurve), 1);
  EXPECT_EQ(Count(EntKind::kKernelSurface), 1);
  EXPECT_EQ(Count(EntKind::kSolid), 1);
  EXPECT_EQ(Count(EntKind::kMesh), 1);
  // 25.4 mm came in as one inch.
  auto* line = dynamic_cast<LineClass*>(gEntList->FirstEntity());
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(CurveClass::GetLength(line), 1.0, 1e-9);
  const std::string summary = Summary();
  for (const char* part : {"FILE: ", "  Model summary:\n", "  Layer table:\n", "    Layer 0:\n", "  Object table:\n",
                           "    Object 5:\n      Attributes"})
    EXPECT_NE(summary.find(part), std::string::npos) << part;
  EXPECT_EQ(LastRhinoTally().curves, 1) << "the polyline";
}

// A sphere comes in with the box and the line beside it, from the closed
// brep and from the bare surface alike: a surface closed on itself is a
// solid.
TEST_F(RhinoFileTest, ASphereComesInBesideABoxAndALine) {
  std::string reason;
  ASSERT_TRUE(ReadRhinoFile(File("sphere.3dm"), reason)) << reason;
  // The box, the line and both spheres, with healing on.
  EXPECT_EQ(PlaceRhinoModel(File("sphere.3dm"), ImportRhinoOptions{0, true}), 4);
  EXPECT_TRUE(LastRhinoTally().Empty()) << UnconvertedObjectsText(LastRhinoTally());
  // The file is in millimetres; volumes come in cubic inches.
  constexpr double ball = 4.0 / 3.0 * std::numbers::pi / (25.4 * 25.4 * 25.4);
  const struct {
    const char* what;
    int kind;
    double volume;
  } expected[] = {
      {"the 1 x 2 x 3 box", EntKind::kSolid, 6 / (25.4 * 25.4 * 25.4)},
      {"the line", EntKind::kLine, 0},
      {"the sphere of one closed face, radius 2", EntKind::kSolid, ball * 8},
      {"the sphere as a bare surface, radius 1", EntKind::kSolid, ball},
  };
  const std::vector<EntData*> entities = Entities();
  // The sizes must match before the loop indexes expected by the position of the entity.
  ASSERT_EQ(entities.size(), std::size(expected));
  for (std::size_t i = 0; i < entities.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    EXPECT_EQ(entities[i]->Header.Kind, expected[i].kind);
    // The line has no body to measure, so just its kind is checked.
    if (expected[i].kind != EntKind::kSolid) continue;
    kern::Body* body = GetAcisEntity(entities[i]);
    ASSERT_NE(body, nullptr);
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-9, volume).ok());
    // The tolerance is relative, one millionth of the volume. These volumes are around 1e-4, where
    // a fixed tolerance of 1e-3 would accept anything near zero.
    EXPECT_NEAR(volume, expected[i].volume, expected[i].volume * 1e-6);
    std::vector<kern::Problem> problems;
    // ok() says that the check could be carried out; what it found is in problems.
    ASSERT_TRUE(kern::Check(*body, problems).ok());
    // The message is evaluated only when the expectation fails, and then there is a first problem
    // to show.
    EXPECT_TRUE(problems.empty()) << problems.front().text;
  }
}

// Each face's curves in its parameter plane are worked out from the model
// curves of its edges: the solids keep their faces, edges and volumes.
TEST_F(RhinoFileTest, SolidsKeepTheirFacesEdgesAndVolumes) {
  // What one entity must look like after the import, given in the order the entities are placed.
  struct Made {
    int kind;
    std::size_t faces, edges;
    double volume;  // cubic inches
  };
  constexpr double kCubicInches = 25.4 * 25.4 * 25.4;
  // A cap is bounded by one circle and a flat side by four edges. An open face encloses nothing,
  // so its volume is 0.
  const Made cap{EntKind::kKernelSurface, 1, 1, 0}, side{EntKind::kKernelSurface, 1, 4, 0};
  // The cylinder's side runs along its seam and ends; the sphere's one face
  // along its seam, from pole to pole, and closes: it is a solid either way.
  const Made round{EntKind::kKernelSurface, 1, 3, 0};
  // Radius 12 mm. It appears in both lists, as closing on itself makes it a solid without healing.
  const Made sphere{EntKind::kSolid, 1, 3, 4.0 / 3.0 * std::numbers::pi * 12 * 12 * 12 / kCubicInches};
  // Healed, the cylinder, the box (20 x 10 x 5 mm) and the extrusion (10 x
  // 20 x 10 mm, its caps with it) are solids too.
  const std::vector<Made> separate = {round, cap,  cap,  sphere, side, side, side, side,
                                      side,  side, side, side,   side, side, side, side};
  // Faces joined into a solid share their edges: the box's six faces with four edges each make 24
  // uses, but 12 edges. The cylinder keeps three, two circles and the seam, and its volume is pi x
  // 10 x 10 x 30 = 9424.8 cubic mm, or about 0.575 cubic inches.
  const std::vector<Made> healed = {{EntKind::kSolid, 3, 3, std::numbers::pi * 10 * 10 * 30 / kCubicInches},
                                    sphere,
                                    {EntKind::kSolid, 6, 12, 1000 / kCubicInches},
                                    {EntKind::kSolid, 6, 12, 2000 / kCubicInches}};
  for (const bool heal : {false, true}) {
    SCOPED_TRACE(heal ? "healed" : "as faces");
    gEntList->DeleteAll();
    std::string reason;
    // The file is read again for each pass, because placing a model empties it.
    ASSERT_TRUE(ReadRhinoFile(File("solids.3dm"), reason)) << reason;
    PlaceRhinoModel(File("solids.3dm"), ImportRhinoOptions{0, heal});
    const std::vector<Made>& expected = heal ? healed : separate;
    const std::vector<EntData*> entities = Entities();
    ASSERT_EQ(entities.size(), expected.size());
    for (std::size_t i = 0; i < entities.size(); ++i) {
      SCOPED_TRACE(i);
      kern::Body* body = GetAcisEntity(entities[i]);
      ASSERT_NE(body, nullptr);
      double volume = 0;
      ASSERT_TRUE(kern::Volume(*body, 1e-9, volume).ok());
      EXPECT_EQ(entities[i]->Header.Kind, expected[i].kind);
      EXPECT_EQ(kern::Faces(*body).size(), expected[i].faces);
      EXPECT_EQ(kern::Edges(*body).size(), expected[i].edges);
      // For the open faces the expected volume and with it the tolerance are 0, so the result must
      // be exactly 0.
      EXPECT_NEAR(volume, expected[i].volume, expected[i].volume * 1e-6);
      std::vector<kern::Problem> problems;
      ASSERT_TRUE(kern::Check(*body, problems).ok());
      EXPECT_TRUE(problems.empty()) << problems.front().text;
    }
  }
}

// An empty model is a success with nothing to place, while a file of other content and a missing
// one are failures.
TEST_F(RhinoFileTest, EmptyModelsAndFilesThatAreNoModels) {
  std::string reason;
  ASSERT_TRUE(ReadRhinoFile(File("empty.3dm"), reason)) << reason;
  EXPECT_EQ(PlaceRhinoModel(File("empty.3dm"), ImportRhinoOptions{}), 0);
  EXPECT_TRUE(LastRhinoTally().Empty());
  const std::string summary = Summary();
  // Nothing may follow the heading of the object table when there are no objects.
  EXPECT_EQ(summary.substr(summary.size() - std::string("Object table:\n").size()), "Object table:\n");

  ASSERT_TRUE(ReadRhinoFile(File("polyline.3dm"), reason)) << reason;
  PlaceRhinoModel(File("polyline.3dm"), ImportRhinoOptions{});
  EXPECT_EQ(UnconvertedObjectsText(LastRhinoTally()), LanguageText(4538) + ":\t\t   1");

  {
    // The block around the stream closes the file, so that the text is on disk before the reader
    // opens it.
    std::ofstream out(folder_ + "/not.3dm");
    out << "this is not a model";
  }
  EXPECT_FALSE(ReadRhinoFile(File("not.3dm"), reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(ReadRhinoFile(File("missing.3dm"), reason));
}

// A block of bytes put into a model, or its chunks cut short, is found
// before the reader program is started: the file is refused as damaged at
// the first chunk whose length does not fit.
TEST_F(RhinoFileTest, DamagedModelsAreRefusedAtTheFirstChunkThatDoesNotFit) {
  const std::string parts = zoltest::ReadFile(folder_ + "/parts.3dm");
  // Makes sure the file is long enough for the fixed offsets used below to fall well inside it.
  ASSERT_GT(parts.size(), 4000u);
  EXPECT_TRUE(RhinoChunksFit(parts));
  EXPECT_EQ(RhinoObjectRecords(parts), 7u) << "the object table's records";
  // An object record whose type code was damaged into another's is still
  // one of the table's records.
  for (const char* code : {"\x34\x81\x00\x20", "\x15\x00\x00\x10"}) {
    std::string renamed = parts;
    // The codes contain a zero byte, so the length 4 is given; as plain C strings they would end
    // at that byte.
    const std::size_t record = renamed.find(std::string("\x70\x80\x00\x20", 4));
    ASSERT_NE(record, std::string::npos);
    // Four bytes replace four, so no length in the file stops fitting and just the type of the
    // first record differs.
    renamed.replace(record, 4, std::string(code, 4));
    EXPECT_EQ(RhinoObjectRecords(renamed), 7u);
  }
  EXPECT_EQ(RhinoObjectRecords(zoltest::ReadFile(folder_ + "/empty.3dm")), 0u);
  for (const char* name : {"empty.3dm", "polyline.3dm"}) EXPECT_TRUE(RhinoChunksFit(zoltest::ReadFile(folder_ + "/" + name))) << name;
  std::string block;
  // A fixed pattern that begins 7, 158, 53. As 151 is odd, the 64 bytes all differ, and each run
  // gets the same block.
  for (int i = 0; i < 64; ++i) block.push_back(static_cast<char>((i * 151 + 7) & 0xFF));
  // An inserted block moves what follows it by 64 bytes while the lengths already written stay as
  // they were. Cutting the file leaves a chunk reaching past its end.
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"a block in the comment", parts.substr(0, 60) + block + parts.substr(60)},
      {"a block in the object table", parts.substr(0, parts.size() / 2) + block + parts.substr(parts.size() / 2)},
      {"a block before the end", parts.substr(0, parts.size() - 20) + block + parts.substr(parts.size() - 20)},
      {"cut short", parts.substr(0, parts.size() * 2 / 3)},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.what);
    EXPECT_FALSE(RhinoChunksFit(d.bytes));
    // A file whose chunks do not fit reports no records at all, not the number found up to the
    // damage.
    EXPECT_EQ(RhinoObjectRecords(d.bytes), 0u);
    ASSERT_TRUE(zoltest::WriteFile(folder_ + "/damaged.3dm", d.bytes));
    std::string reason;
    EXPECT_FALSE(ReadRhinoFile(File("damaged.3dm"), reason));
    // The whole reason is compared, so it is the refusal for damage and not some message of the
    // reader program.
    EXPECT_EQ(reason, LanguageText(6393));
  }
}

// The format's library, given some damaged files whose chunks fit, searches
// them for many seconds: the reader program's work is bounded by the file's
// size, and a file that needs more is refused as damaged. A sound file of
// the size reads well within the same bound.
TEST_F(RhinoFileTest, ADamagedModelThatSetsTheLibrarySearchingIsStoppedByItsSize) {
  // Sets a fixed part of one second in the bound on the reader's work; it is put back to 0 at the
  // end of the test.
  SetRhinoReaderFixedWork(std::chrono::milliseconds(1000));
  const std::string parts = zoltest::ReadFile(folder_ + "/parts.3dm");
  // Two blocks of 128 bytes of the brep and the table after the objects
  // exchanged.
  const zoltest::Mutant damaged = zoltest::Mutate({"parts.3dm", parts}, zoltest::MutantKind::kExchange, 116204);
  ASSERT_TRUE(zoltest::WriteFile(folder_ + "/damaged.3dm", damaged.bytes));
  std::string reason;
  EXPECT_FALSE(ReadRhinoFile(File("damaged.3dm"), reason)) << damaged.what;
  // Looks for the phrase within the reason, which may carry more text around it.
  EXPECT_NE(reason.find("the file is damaged"), std::string::npos) << reason;
  // Reads the undamaged file while the same setting is in force, which shows that the bound does
  // not refuse sound models.
  EXPECT_TRUE(ReadRhinoFile(File("parts.3dm"), reason)) << reason;
  SetRhinoReaderFixedWork(std::chrono::milliseconds(0));
}

TEST_F(RhinoFileTest, WithoutTheReaderTheImportIsNotAvailable) {
  // Replaces the path set in SetUp with one that does not exist. TearDown clears it afterwards.
  SetRhinoReaderScript(folder_ + "/nowhere/read3dm.js");
  std::string reason;
  EXPECT_FALSE(ReadRhinoFile(File("parts.3dm"), reason));
  EXPECT_EQ(reason, ReaderMissingText("3DM", "the 3DM reader script or its library is not installed"))
      << "the box says what is missing";
}

// A refusal says what holds: the formats the program has no reader for, and
// a reader that needs something this computer lacks.
TEST(ExchangeRefusals, SayWhatIsTrueAndStaysTrue) {
  // These tests use no fixture, so the texts are loaded here and kept for the whole test. Loading
  // is checked first, as the comparisons below need the real wording.
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  for (const char* format : {"Parasolid", "Catia v4", "W3D", "DWG"})
    EXPECT_EQ(FormatUnavailableText(format), std::string(format) + " files cannot be read or written by this program.");
  // The cause is passed without a full stop, which ReaderMissingText adds itself after joining the
  // format and the cause.
  EXPECT_EQ(ReaderMissingText("3DM", "Node.js is not installed"),
            "3DM files cannot be read on this computer: Node.js is not installed.");
}

}  // namespace
