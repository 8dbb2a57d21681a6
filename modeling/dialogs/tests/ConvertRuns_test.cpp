// The Change Type runs on a document of real objects: what each run makes
// of each kind, whether the sources stay, go or are replaced, the one undo
// step a run leaves, the question about linked sources, meshes taken apart
// into faces, surfaces and solids, and solids split into their lumps.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/misc/PlotterFont.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/ConvertBodies.h"
#include "dialogs/ConvertDlg.h"
#include "dialogs/ConvertEntities.h"
#include "dialogs/tests/document_dialog_fixture.h"
#include "dialogs/zolMeshParamsDlgC.h"
#include "drafting/PolyClass.h"
#include "drafting/PolygonLines.h"
#include "drafting/SymbolClass.h"
#include "drafting/TextClass.h"
#include "files/FileSaveHelpers.h"
#include "kernel/Booleans.h"
#include "undo/UndoManager.h"

namespace {

// Used both to add the link and to look it up again, so the search cannot hit a link of another
// type.
constexpr std::uint8_t kTestLink = 40;

// Builds real objects in the document's list, lets a run work on them and reads off what was
// added. Message boxes are answered from answer_ and their texts collected in boxes_, so a test
// sets the answer first and then checks what was asked.
class ConvertRunsTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallCurveKernelServices();
    InstallKernelDrawing();
    gUndo = &undo_;
    // The runs read this global for the layer rule, and the symbol test changes it, so each test
    // starts from 0.
    gConvertUseCurrentLayer = 0;
    // A null text is recorded as an empty one, which keeps boxes_.size() equal to the number of
    // questions.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.push_back(text ? text : "");
      return answer_;
    });
  }
  // The message box answerer holds this fixture and the mesh answerers hold locals of a test, so
  // both are removed before anything else can call them.
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    SetMeshParamsDlgAnswerer(nullptr);
    gUndo = nullptr;
    KernelDocumentTest::TearDown();
  }
  // Appends and hands back the same pointer with its own type, so an object can be made and listed
  // in one expression.
  template <class T>
  T* Listed(T* e) {
    list_.Append(e);
    return e;
  }
  LineClass* Line(std::vector<Pt3D> points, std::uint8_t subtype = 0) {
    auto* line = Listed(new LineClass(points.data(), static_cast<int>(points.size())));
    // The subtype goes in before Regenerate, so the display is built for it.
    line->Header.SetSubType(subtype);
    line->Regenerate();
    return line;
  }
  CircleClass* Circle(double x) {
    CircleClass* c = Listed(CircleClass::ConstructCenterRadiusXY(Pt3D(x, 0, 0), 1));
    c->Regenerate();
    return c;
  }
  // Each face is four vertex indices, with -1 in the last place for a triangle. Indices are passed
  // on unchecked on purpose, since some tests need a face that points beyond the vertices.
  MeshClass* Mesh(const std::vector<Pt3D>& vertices, const std::vector<std::array<int, 4>>& faces) {
    auto* mesh = Listed(new MeshClass);
    mesh->SetVertices(vertices.data(), static_cast<int>(vertices.size()));
    std::vector<MeshFace> records(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i)
      for (int k = 0; k < 4; ++k) {
        records[i].vertex[k] = faces[i][static_cast<std::size_t>(k)];
        records[i].normal[k] = -1;
      }
    mesh->SetFaces(records.data(), static_cast<int>(records.size()));
    return mesh;
  }
  // What the run made: the listed objects after the ones there before.
  std::vector<EntData*> MadeAfter(std::size_t before) const {
    // Works because new objects go to the end of the list and deleted ones stay in it, merely
    // marked. With 2 listed before and 5 now, the last 3 are returned. The count must be taken
    // after the source is listed.
    std::vector<EntData*> all;
    for (EntListElement* el = list_.Head(); el; el = el->Next()) all.push_back(el->GetEnt());
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
  static int FacetsOf(const EntityFacets& facets) { return dialogtest::FacetCountOf(facets); }
  // Empty when there is nothing to undo, so comparing it with an expected name fails cleanly.
  std::string TopUndoName() const {
    UndoCommand* top = undo_.TopUndoCmd();
    return top ? top->Name() : "";
  }

  UndoManager undo_;
  std::vector<std::string> boxes_;
  int answer_ = 1;
};

// The maker is a function so that each source is created only when its row's turn comes. madeKind
// and madeSelected are checked per new object and so mean nothing where madeCount is 0.
struct RunCase {
  const char* what;
  std::function<EntData*()> make;
  std::function<void(const std::vector<EntData*>&, std::int16_t)> run;
  std::int16_t deleteFlag;
  int madeKind;
  std::size_t madeCount;
  bool madeSelected;
  bool sourceDeleted;
  std::uint32_t undoText;
};

// Adds the common check for one run: count, kind and selection of the new objects, the fate of the
// source, and a single undo step that reverses it all.
class ConvertRunTable : public ConvertRunsTest {
 public:
  void Check(const RunCase& c) {
    SCOPED_TRACE(c.what);
    EntData* source = c.make();
    // Counted after the source is made, so the source itself is not taken for something the run
    // produced.
    const std::size_t before = static_cast<std::size_t>(list_.Count());
    const int groups = undo_.CountUndoGroups();
    c.run({source}, c.deleteFlag);
    const std::vector<EntData*> made = MadeAfter(before);
    EXPECT_EQ(made.size(), c.madeCount);
    for (EntData* e : made) {
      EXPECT_EQ(e->Header.Kind, c.madeKind);
      EXPECT_EQ(e->Header.Selected != 0, c.madeSelected);
    }
    EXPECT_EQ(source->Header.Deleted != 0, c.sourceDeleted);
    // A run that changed nothing has no undo step to look at, so the row ends here.
    if (c.madeCount == 0 && !c.sourceDeleted) return;
    ASSERT_EQ(undo_.CountUndoGroups(), groups + 1) << "one undo step per run";
    EXPECT_EQ(TopUndoName(), LanguageText(c.undoText));
    // Undo marks the new objects deleted and does not free them, so the pointers in made can still
    // be read afterwards.
    undo_.PerformUndo(0);
    for (EntData* e : made) EXPECT_NE(e->Header.Deleted, 0) << "Undo takes the new objects away";
    EXPECT_EQ(source->Header.Deleted, 0) << "and brings the source back";
  }
};

TEST_F(ConvertRunTable, EachRunMakesItsKindsAndLeavesOneUndoStep) {
  // The last argument picks the form of the result: 1 gives separate two-point lines, 2 one
  // polyline per source.
  const auto lines = [](const std::vector<EntData*>& l, std::int16_t d) { zolConvertDlgC::ConvertToLines(l, d, 1); };
  const auto polyline = [](const std::vector<EntData*>& l, std::int16_t d) { zolConvertDlgC::ConvertToLines(l, d, 2); };
  const auto bspline = [](const std::vector<EntData*>& l, std::int16_t d) { zolConvertDlgC::ConvertToSplines(l, d, 1); };
  const auto vector = [](const std::vector<EntData*>& l, std::int16_t d) { zolConvertDlgC::ConvertToVectorSplines(l, d); };
  const Pt3D a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
  // A circle drawn with n display points becomes n - 1 lines. The number is taken from a probe so
  // that the test does not depend on how finely circles are drawn; the probe is then marked
  // deleted.
  const std::size_t circleSegments = [&] {
    CircleClass* probe = Circle(50);
    const std::size_t n = static_cast<std::size_t>(probe->NumDispPts - 1);
    probe->Header.SetDeleted(1);
    return n;
  }();
  // Guards against a probe without real display points, which would make the expected count
  // meaningless.
  ASSERT_GT(circleSegments, 3u);
  // Four points as separate segments give 2 lines, a-b and c-d, not the 3 of a connected line. A
  // two-point line is already what the run would make, so it stays despite the delete flag. Lines
  // come out selected even when the source is kept, while a B-spline is selected only when it
  // replaces its source.
  const RunCase cases[] = {
      {"two-point line stays", [&] { return Line({a, b}); }, lines, 1, 0, 0, false, false, 2927},
      {"three-point line", [&] { return Line({a, b, c}); }, lines, 1, EntKind::kLine, 2, true,
       true, 2927},
      {"separate segments", [&] { return Line({a, b, c, d}, LineSubType::kSegments); }, lines, 1,
       EntKind::kLine, 2, true, true, 2927},
      {"circle kept", [this] { return Circle(0); }, lines, 0, EntKind::kLine, circleSegments, true,
       false, 2927},
      {"circle to polyline", [this] { return Circle(3); }, polyline, 1, EntKind::kLine, 1, true, true,
       6109},
      {"circle to B-spline kept", [this] { return Circle(6); }, bspline, 0, EntKind::kBSpline, 1,
       false, false, 2928},
      {"circle to B-spline replaced", [this] { return Circle(9); }, bspline, 1, EntKind::kBSpline, 1,
       true, true, 2928},
      {"circle to vector spline", [this] { return Circle(12); }, vector, 1, EntKind::kBSpline, 1,
       true, true, 2930},
  };
  for (const RunCase& rc : cases) Check(rc);
}

TEST_F(ConvertRunTable, TextsBecomeLinesCurvesAndPolygonsInTheirOwnFontAfterwards) {
  const auto lines = [](const std::vector<EntData*>& l, std::int16_t d) { zolConvertDlgC::ConvertToLines(l, d, 1); };
  struct Case {
    const char* what;
    std::function<void(const std::vector<EntData*>&, std::int16_t)> run;
    int kind;
    std::uint32_t undoText;
  };
  // A kind of 0 leaves the kind of the results unchecked, as for curves, where only their presence
  // is tested.
  const Case cases[] = {
      {"lines", lines, EntKind::kLine, 2927},
      {"curves", zolConvertDlgC::ConvertToCurves, 0, 2929},
      {"polygons", zolConvertDlgC::ConvertToPolygons, EntKind::kPolygon, 2934},
  };
  // A stroke font of one character 'E': an upright with its top bar, and
  // the middle bar.
  std::istringstream font("32 0.7\n0\n69 0.5\n2\n3 1\n0 0 0 1 0.5 1\n3 1\n0 0.5 0.2 0.5 0.4 0.5\n");
  // The stroke font is global and loaded from memory, so the outcome does not hang on a font file.
  // It is freed at the end of the test.
  LoadPlotterFontFrom(font);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* text = Listed(new TextClass(Pt3D(0, 0, 0), "E"));
    // A font this machine does not have: the stroke font stands in.
    text->SetFontId(9999);
    text->Regenerate();
    const std::size_t before = static_cast<std::size_t>(list_.Count());
    c.run({text}, 1);
    // Each row has its own text, and texts from earlier rows are already deleted but still listed,
    // hence the fresh count per row.
    const std::vector<EntData*> made = MadeAfter(before);
    ASSERT_FALSE(made.empty());
    for (EntData* e : made) {
      if (c.kind) {
        EXPECT_EQ(e->Header.Kind, c.kind);
      }
      if (c.kind == EntKind::kLine) {
        EXPECT_EQ(e->NumDefPts, 2) << "stroke contours give two-point lines";
      }
    }
    EXPECT_NE(text->Header.Deleted, 0);
    EXPECT_EQ(TopUndoName(), LanguageText(c.undoText));
    EXPECT_EQ(text->GetFontIndex(), 9999) << "the text keeps its own font";
  }
  FreePlotterFont();
}

// Builds a definition from a text and a line, then explodes one instance per layer rule. Both
// parts must come out as free objects, no longer members of a symbol.
TEST_F(ConvertRunsTest, SymbolPartsAreScaledAndFollowTheLayerRule) {
  SymbolClass* definition = nullptr;
  // The definition is listed by its maker.
  ASSERT_TRUE(SymbolClass::NewDefinition(&definition, Pt3D(0, 0, 0), "Part"));
  auto* label = Listed(new TextClass(Pt3D(0, 0, 0), "A"));
  // Read before any instance exists, as the measure for the scaled copies.
  const double size = label->GetSize(false);
  LineClass* edge = Line({Pt3D(0, 0, 0), Pt3D(1, 0, 0)});
  // A part belongs to the definition only with both the member mark and the symbol link in place.
  for (EntData* m : std::vector<EntData*>{label, edge}) {
    m->Header.Member = 1;
    LINK_AddLink(m, definition, LINK_SYMBOL, 0, 3);
  }
  const Pt3D at(5, 0, 0);
  for (const std::int16_t current : {0, 1}) {
    SCOPED_TRACE(current);
    // The scale is 2 on each axis, so the exploded text must measure twice the size of the label
    // in the definition.
    SymbolClass* instance = Listed(SymbolClass::NewInstance(definition, 1, &at, 0, Pt3D(2, 2, 2), Pt3D(0, 0, 0)));
    // Layer 7 sets the instance apart from its parts. With the current-layer flag at 0 the parts
    // take 7 from the instance; with 1 they take the current layer.
    instance->Header.LayerId = 7;
    instance->Regenerate();
    gConvertUseCurrentLayer = current;
    const std::size_t before = static_cast<std::size_t>(list_.Count());
    zolConvertDlgC::ExplodeSymbols({instance}, 1);
    const std::vector<EntData*> made = MadeAfter(before);
    ASSERT_EQ(made.size(), 2u);
    for (EntData* e : made) {
      EXPECT_EQ(e->Header.Member, 0);
      EXPECT_EQ(e->Header.LayerId, current ? EntCurrentLayerId() : 7);
      if (auto* t = dynamic_cast<TextClass*>(e)) {
        EXPECT_DOUBLE_EQ(t->GetSize(false), 2 * size);
      }
    }
    EXPECT_NE(instance->Header.Deleted, 0);
  }
}

// The three runs differ in what happens to the link: deleting the circle would break it, so the
// user is asked; keeping the circle leaves it; replacing the circle by one B-spline passes it on.
TEST_F(ConvertRunsTest, LinkedSourcesAreAskedAboutAndReplacedCirclesHandTheirLinksOn) {
  CircleClass* circle = Circle(0);
  LineClass* dependant = Line({Pt3D(0, 0, 0), Pt3D(1, 0, 0)});
  // The circle is the parent and the line depends on it, which is why the lookup at the end goes
  // through the line's links.
  LINK_AddLink(circle, dependant, kTestLink, 0, 1);
  const int groups = undo_.CountUndoGroups();

  // 0 is the answer no. It stays set for the rest of the test, so a question in a later run would
  // also stop that run.
  answer_ = 0;
  zolConvertDlgC::ConvertToLines({circle}, 1, 1);
  ASSERT_EQ(boxes_.size(), 1u) << "deleting a linked source is asked first";
  EXPECT_NE(boxes_[0].find(LanguageText(2940)), std::string::npos);
  EXPECT_EQ(undo_.CountUndoGroups(), groups) << "no leaves everything as it was";
  EXPECT_EQ(circle->Header.Deleted, 0);

  zolConvertDlgC::ConvertToLines({circle}, 0, 1);
  EXPECT_EQ(boxes_.size(), 1u) << "keeping the sources asks nothing";

  boxes_.clear();
  // Counted only now because the run that kept the circle has already added its lines to the list.
  const std::size_t before = static_cast<std::size_t>(list_.Count());
  zolConvertDlgC::ConvertToSplines({circle}, 1, 1);
  EXPECT_TRUE(boxes_.empty()) << "a replacement keeps the links and asks nothing";
  const std::vector<EntData*> made = MadeAfter(before);
  ASSERT_EQ(made.size(), 1u);
  EntData* parent = nullptr;
  // The parent found must be the new object itself: a link still leading to the deleted circle
  // would leave the line without a live source.
  EXPECT_TRUE(LINK_GetPLink(dependant->Links, kTestLink, 1, &parent));
  EXPECT_EQ(parent, made[0]) << "the dependant follows the B-spline";
  EXPECT_NE(circle->Header.Deleted, 0);
}

// Goes from meshes to surfaces first and then from meshes to single-face meshes; in both, a face
// with a bad index is passed over and the rest still converted.
TEST_F(ConvertRunsTest, MeshFacesBecomePlanarSurfacesAndSingleFaceMeshes) {
  // The first four points form a flat unit square. The fifth lies 0.5 above the last corner and
  // serves to bend a quad.
  const std::vector<Pt3D> square = {Pt3D(0, 0, 0), Pt3D(1, 0, 0), Pt3D(1, 1, 0), Pt3D(0, 1, 0), Pt3D(0, 1, 0.5)};
  struct Case {
    const char* what;
    std::vector<std::array<int, 4>> faces;
    std::size_t surfaces;
  };
  // The quad 0, 1, 2, 4 has one corner off the plane, so no single planar surface fits it and it
  // becomes two triangles. Index 9 is past the last vertex, 4, so that face adds nothing and only
  // the good triangle counts.
  const Case cases[] = {
      {"planar quad", {{0, 1, 2, 3}}, 1},
      {"bent quad", {{0, 1, 2, 4}}, 2},
      {"triangle and a face beyond the vertices", {{0, 1, 2, -1}, {0, 1, 9, -1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshClass* mesh = Mesh(square, c.faces);
    const std::size_t before = static_cast<std::size_t>(list_.Count());
    zolConvertDlgC::ConvertToSurfaces({mesh}, 1);
    const std::vector<EntData*> made = MadeAfter(before);
    ASSERT_EQ(made.size(), c.surfaces);
    for (EntData* e : made) {
      EXPECT_EQ(e->Header.Kind, EntKind::kKernelSurface);
      EXPECT_EQ(e->Header.SubType, 225);
    }
    // The mesh goes even when one of its faces was skipped, as long as something was made from it.
    EXPECT_NE(mesh->Header.Deleted, 0);
  }

  // Two good triangles and one with index 9: three faces give two meshes.
  MeshClass* two = Mesh(square, {{0, 1, 2, -1}, {0, 2, 3, -1}, {0, 1, 9, -1}});
  std::size_t before = static_cast<std::size_t>(list_.Count());
  zolConvertDlgC::ConvertToMeshes({two}, 1);
  EXPECT_EQ(MadeAfter(before).size(), 2u) << "one mesh per face, the bad face skipped";
  EXPECT_NE(two->Header.Deleted, 0);

  MeshClass* one = Mesh(square, {{0, 1, 2, -1}});
  // The defining point matters here: a mesh of one face that already has one is what the run would
  // produce, so nothing is made and nothing deleted.
  one->AssignPoints(square.data(), 1);
  before = static_cast<std::size_t>(list_.Count());
  zolConvertDlgC::ConvertToMeshes({one}, 1);
  EXPECT_TRUE(MadeAfter(before).empty()) << "a one-face mesh with defining points stays";
  EXPECT_EQ(one->Header.Deleted, 0);
}

// A solid of one lump has nothing to split, so it stays and one message says so; a body of three
// lumps gives three solids and is deleted.
TEST_F(ConvertRunsTest, SolidsSplitIntoLumpsOrSayTheyCannot) {
  SolidClass* single = BlockSolid({0, 0, 0}, {1, 1, 1});
  std::size_t before = static_cast<std::size_t>(list_.Count());
  zolConvertDlgC::ConvertToSolids({single}, 1);
  EXPECT_TRUE(MadeAfter(before).empty());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], LanguageText(2943));
  EXPECT_EQ(single->Header.Deleted, 0);

  // Three blocks apart in one body.
  kern::BodyPtr abc, b, c;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, abc).ok());
  ASSERT_TRUE(kern::Block({3, 0, 0}, {4, 1, 1}, b).ok());
  ASSERT_TRUE(kern::Block({6, 0, 0}, {7, 1, 1}, c).ok());
  // The blocks cover 0 to 1, 3 to 4 and 6 to 7 along x. They do not touch, so uniting them keeps
  // three separate lumps in the one body.
  ASSERT_TRUE(kern::Unite(*b, *abc).ok());
  ASSERT_TRUE(kern::Unite(*c, *abc).ok());
  auto* three = Listed(new SolidClass);
  // release() gives up the smart pointer's hold, so the body is not freed a second time when the
  // test ends.
  ReplaceAcisEntity(three, abc.release(), 1);
  before = static_cast<std::size_t>(list_.Count());
  zolConvertDlgC::ConvertToSolids({three}, 1);
  const std::vector<EntData*> made = MadeAfter(before);
  ASSERT_EQ(made.size(), 3u);
  for (EntData* e : made) EXPECT_EQ(e->Header.SubType, 16);
  EXPECT_NE(three->Header.Deleted, 0);
}

// Three parts: several solids with one answer for all, a kept surface, and a single body. The
// answerer stays installed throughout, and asked counts how often parameters were requested.
TEST_F(ConvertRunsTest, BodiesToMeshesAskOnceForTheRestAndKeptSolidsShowTheirOwnFacets) {
  std::vector<EntData*> blocks;
  for (int i = 0; i < 3; ++i) blocks.push_back(BlockSolid({3.0 * i, 0, 0}, {3.0 * i + 1, 1, 1}));
  int asked = 0;
  SetMeshParamsDlgAnswerer([&](EntData*, FacetSettings& s) {
    ++asked;
    // Replaces the proposed settings with ones that cut the block more finely than its own display
    // does, which the facet comparison below needs.
    s = FacetSettings{2, 0.01, 10, 0.2, 1};
    return true;
  });
  answer_ = 1;
  const std::size_t before = static_cast<std::size_t>(list_.Count());
  zolConvertDlgC::ConvertToMeshes(blocks, 0);
  EXPECT_EQ(asked, 1) << "yes to the question reuses the settings";
  // The question comes once, after the first body; yes applies the same settings to the other two
  // without opening the parameters again.
  EXPECT_EQ(boxes_, std::vector<std::string>{LanguageText(2937)});
  const std::vector<EntData*> made = MadeAfter(before);
  ASSERT_EQ(made.size(), 3u);
  for (EntData* e : made) EXPECT_EQ(e->Header.Kind, EntKind::kMesh);
  // Had the kept block been left with the facets made for the mesh, the two counts would not
  // differ.
  EXPECT_LT(FacetsOf(static_cast<SolidClass*>(blocks[0])->data.faceList), static_cast<MeshClass*>(made[0])->Data.NumFaces)
      << "the kept block shows its own facets";

  // A kept kernel surface goes back to its own facets as a solid does.
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({0, 0, 5}, {1, 1, 6}, body).ok());
  auto* surface = Listed(new ASurfClass);
  ReplaceAcisEntity(surface, body.release(), 1);
  // The surface's own facets must exist before they are counted, as they are the measure for after
  // the run.
  surface->EnsureFacets();
  const int own = FacetsOf(surface->Facets);
  // Without this, two empty facet sets would compare equal and prove nothing.
  ASSERT_GT(own, 0);
  zolConvertDlgC::ConvertToMeshes({surface}, 0);
  EXPECT_EQ(FacetsOf(surface->Facets), own);
  EXPECT_EQ(surface->Header.Deleted, 0);

  // With the answer set to no, a question that did come up would show in boxes_, which is cleared
  // first along with the count.
  answer_ = 0;
  boxes_.clear();
  asked = 0;
  zolConvertDlgC::ConvertToMeshes({blocks[1]}, 0);
  EXPECT_TRUE(boxes_.empty()) << "one body asks no question";
  EXPECT_EQ(asked, 1);
}

// The answerer runs in the middle of the conversion, so it can look at the drawing flags at the
// moment the parameters are being chosen. Returning false then cancels the body.
TEST_F(ConvertRunsTest, OnlyTheBodyAskedAboutIsDrawnWhileItsParametersAreChosen) {
  SolidClass* body = BlockSolid({0, 0, 0}, {1, 1, 1});
  LineClass* other = Line({Pt3D(0, 0, 0), Pt3D(1, 0, 0)});
  LineClass* undrawn = Line({Pt3D(0, 1, 0), Pt3D(1, 1, 0)});
  // Already not drawn before the run. This tells a real restore of each flag from simply clearing
  // them all at the end.
  undrawn->Header.NoDraw = 1;
  std::vector<int> during;
  SetMeshParamsDlgAnswerer([&](EntData*, FacetSettings&) {
    for (EntData* e : std::vector<EntData*>{body, other, undrawn}) during.push_back(e->Header.NoDraw);
    return false;
  });
  zolConvertDlgC::ConvertToMeshes({body}, 1);
  // In the order body, other, undrawn: 0 means drawn, so only the body in question is visible.
  EXPECT_EQ(during, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(other->Header.NoDraw, 0) << "every entity is drawn as before afterwards";
  EXPECT_EQ(undrawn->Header.NoDraw, 1);
  EXPECT_EQ(other->Header.Shown, 1);
  EXPECT_EQ(body->Header.Deleted, 0) << "a cancelled body stays";
}

// The line comes first among the selected objects and makes the category curves; the circle joins
// it, and the solid of another category is left for another run.
TEST_F(ConvertRunsTest, GatheringTakesTheFirstCategoryAndTheCaptionItsCount) {
  LineClass* line = Line({Pt3D(0, 0, 0), Pt3D(1, 0, 0)});
  SolidClass* solid = BlockSolid({0, 0, 0}, {1, 1, 1});
  CircleClass* circle = Circle(0);
  CircleClass* hidden = Circle(4);
  for (EntData* e : std::vector<EntData*>{line, solid, circle, hidden}) e->Header.SetSelected(1);
  // Still selected, so it is the hidden state alone that keeps this circle out.
  hidden->Header.Shown = 0;
  std::vector<EntData*> gathered;
  EXPECT_EQ(GatherConvertible(&gathered), ConvertCategory::kCurves);
  EXPECT_EQ(gathered, (std::vector<EntData*>{line, circle})) << "the solid and the hidden circle stay out";

  const std::string curve = LanguageText(2167);
  EXPECT_EQ(ConvertGroupCaption(ConvertCategory::kCurves, 1), "1 " + curve.substr(0, curve.size() - 1));
  EXPECT_EQ(ConvertGroupCaption(ConvertCategory::kCurves, 2), "2 " + curve.substr(0, curve.size() - 1) + "s");
  // The symbol text takes the "s" as it stands, whereas the curve text first loses its last
  // character.
  EXPECT_EQ(ConvertGroupCaption(EntKind::kSymbol, 2), "2 " + LanguageText(2180) + "s");
  // The remembered choice goes by its text: the curves target of solids is
  // the second button of texts.
  EXPECT_EQ(ConvertButtonForStored(EntKind::kText, curve), 1);
  EXPECT_EQ(ConvertButtonForStored(EntKind::kPolygon, curve), 0) << "no match falls back on the first";
}

// The same polygon is collected for two file versions: version 8 gets lines in its place, version
// 9 gets the polygon itself.
TEST_F(ConvertRunsTest, OutlinePolygonsGoToOldFilesAsTheirLines) {
  // The first corner is repeated at the end, so five points describe a closed rectangle with four
  // edges, hence the four lines.
  const Pt3D corners[] = {Pt3D(0, 0, 0), Pt3D(2, 0, 0), Pt3D(2, 1, 0), Pt3D(0, 1, 0), Pt3D(0, 0, 0)};
  auto* polygon = Listed(new PolyClass);
  polygon->Header.SetSubType(13);
  polygon->Header.LayerId = 3;
  polygon->AssignPoints(corners, 5);
  // The outline is given as display points too, set directly because the test does not regenerate
  // the polygon.
  polygon->AssignDisplayPoints(corners, 0, 5);
  EntListClass lines;
  EXPECT_EQ(PolygonToLineList(polygon, &lines), 1);
  ASSERT_EQ(lines.Count(), 4);
  for (EntListElement* el = lines.Head(); el; el = el->Next()) {
    EXPECT_EQ(el->GetEnt()->Header.Kind, EntKind::kLine);
    EXPECT_EQ(el->GetEnt()->Header.LayerId, 3);
  }
  // The lines were made for this list alone, so they are cleared along with it.
  lines.Clear(true);

  EntListClass written;
  FILE_CollectEntitiesToWrite(8, &written);
  ASSERT_EQ(written.Count(), 4) << "version 8 writes the lines";
  written.Clear(true);
  FILE_CollectEntitiesToWrite(9, &written);
  ASSERT_EQ(written.Count(), 1);
  // The very object of the document is listed, not a copy.
  EXPECT_EQ(written.Head()->GetEnt(), polygon);
  // False here, unlike the clears before: this list only refers to the polygon, which the document
  // still holds.
  written.Clear(false);
}

}  // namespace
