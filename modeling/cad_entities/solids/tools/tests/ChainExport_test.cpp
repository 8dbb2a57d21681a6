// A part made as the user makes it (block, cylinder, subtract, chamfer,
// fillet, hole) and exported: STEP, IGES and STL carry the last state of the
// feature chain alone, not its earlier states or the cylinder that cut it,
// and leave out what is hidden, on a hidden layer or outside the selection.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/BooleanTools.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/HolePass.h"
#include "cad_entities/solids/tools/HoleToolState.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolIGSFilterC.h"
#include "files/filters/zolSTEPFilterC.h"
#include "files/filters/StlExport.h"
#include "files/filters/zolSTLFilterC.h"
#include "kernel/Iges.h"
#include "kernel/Primitives.h"
#include "kernel/Step.h"
#include "kernel/Stl.h"
#include "kernel/Topology.h"
#include "undo/UndoManager.h"

namespace {

// Builds one part through the same pass functions the tools call, writes it with the three export
// filters and reads each file back with the kernel's own readers, so the checks rest on what the
// files hold. STEP and IGES are judged by the number of solids, STL, which is bare triangles, by
// the volume they enclose. The fixture swaps program-wide state (undo manager, rebuild table,
// layer access, tool settings) for its own and must put it back. A build step needs the solid the
// step before it made, so their order is fixed.
constexpr std::uint8_t kChainExportEdgeHit = 5;
constexpr std::uint8_t kPlainHole = 212;

using zoltest::EdgeIdAt;
using zoltest::Pick;
using zoltest::Volume;

// Counts lumps, not bodies, so two solids give 2 whether the reader returns them as one body or as
// two.
int SolidsIn(std::vector<kern::BodyPtr>& bodies) {
  int n = 0;
  for (kern::BodyPtr& b : bodies) n += static_cast<int>(kern::Lumps(*b).size());
  return n;
}

// The volume the triangles enclose (each closed shell adds its own).
double EnclosedVolume(const std::vector<kern::StlTriangle>& triangles) {
  // Sums a · (b × c), six times the signed volume of the tetrahedron from the origin to each
  // triangle. For a closed shell the parts outside it cancel, wherever the origin lies. The
  // triangle (1,0,0), (0,1,0), (0,0,1) adds 1, so a volume of 1/6; the sign depends on the
  // winding, and an empty list gives 0.
  double six = 0;
  for (const kern::StlTriangle& t : triangles)
    six += t.a.x * (t.b.y * t.c.z - t.b.z * t.c.y) - t.a.y * (t.b.x * t.c.z - t.b.z * t.c.x) +
           t.a.z * (t.b.x * t.c.y - t.b.y * t.c.x);
  return six / 6;
}

// Every layer shown but layer 7.
class SeventhLayerHidden : public EntLayerAccess {
 public:
  bool IsLayerShown(short layerId) const override { return layerId != 7; }
  short CurrentLayerId() const override { return 0; }
  bool LayerColor(short, RGBColor*) const override { return false; }
  bool SetLayerShown(short, bool) override { return false; }
  bool SetCurrentLayer(short) override { return false; }
  bool DeleteLayer(short) override { return false; }
};

class ChainExportTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // The table is copied before the operations are installed over it; TearDown writes this copy
    // back.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gUndo = &undo_;
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
    // Whatever a test before installed, no one is here to answer the mesh
    // parameters: the display faceting is taken.
    SetMeshParamsAsker({});
    SolidTools() = SolidToolState{};
    SolidTools().smoothChain = 0;
    ChamferToolValues() = ChamferValues{};
    ChamferToolValues().dist[0] = 0.5;
    ChamferLoop().Reset();
    BlendLoop().Reset();
    HoleValues() = HoleSettings{};
    ForgetLastHole();
    HoleFamily().bossMode = false;
    gEditedFeature = nullptr;
    savedLayers_ = gEntLayers;
    // The global now points into the fixture, so TearDown must restore it before the fixture is
    // destroyed.
    gEntLayers = &layers_;
  }
  void TearDown() override {
    gEntLayers = savedLayers_;
    gEditedFeature = nullptr;
    ForgetLastHole();
    SetMessageBoxDlgAnswerer({});
    SetMeshParamsAsker({});
    SolidRebuildGroupsTable() = saved_;
    // Cleared before the undo records go, so nothing run by ClearAll can reach the manager through
    // the global.
    gUndo = nullptr;
    undo_.ClearAll();
    KernelDocumentTest::TearDown();
  }
  // The state the user sees last: a feature's container stays hidden.
  SolidClass* LastShownSolid() {
    SolidClass* last = nullptr;
    // The last match in list order wins, which finds a new state because results come after their
    // inputs in the list. Null when no solid is visible.
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      if (e->GetEnt()->Header.Kind == EntKind::kSolid && e->GetEnt()->IsVisible())
        last = static_cast<SolidClass*>(e->GetEnt());
    return last;
  }
  // A 4 x 3 x 2 block less a cylinder through it, chamfered, filleted and
  // holed: the last state of the chain.
  SolidClass* BuildPart() {
    SolidClass* block = BlockSolid({0, 0, 0}, {4, 3, 2}, 120);
    kern::BodyPtr body;
    // The cylinder runs from z = -1 to 3 and the block from 0 to 2, so it stands out by 1 at both
    // ends and the cut has no coinciding end faces.
    EXPECT_TRUE(kern::CylinderCone({1, 1.5, -1}, {1, 1.5, 3}, 0.4, 1, 0.4, nullptr, body).ok());
    auto* cylinder = new SolidClass;
    ReplaceAcisEntity(cylinder, body.release(), 1);
    cylinder->Header.SubType = 121;
    list_.Append(cylinder);
    // The target comes first, then the tool that cuts it.
    if (!SubtractPicked({block, cylinder})) return nullptr;
    SolidClass* cut = LastShownSolid();

    // The midpoint of the top edge along x = 4. The edge is looked up on the cut solid, as the
    // pick must name an edge of the state it changes.
    const std::vector<PickRecord> chamfer{Pick(cut, kChainExportEdgeHit, EdgeIdAt(cut, {4, 1.5, 2}))};
    if (BuildChamferFromPicks(chamfer, kEqualChamferTool) != 1) return nullptr;
    auto* chamfered = LastChamferFeature();

    // The fillet's radius, read when the blend is built, so it is set before the call.
    SolidTools().chainDist = 0.5;
    const std::vector<PickRecord> fillet{Pick(chamfered, kChainExportEdgeHit, EdgeIdAt(chamfered, {0, 0, 1}))};
    if (BuildBlendFromPicks(fillet, nullptr) != 1) return nullptr;
    SolidClass* filleted = LastShownSolid();

    FeaturePass hole;
    hole.subtype = kPlainHole;
    hole.solid = filleted;
    // On the top face, between the cut, which ends at x = 1.4, and the chamfer, which starts at x
    // = 3.5.
    hole.points = {{2.5, 1.5, 2}};
    return BuildFeaturePass(hole);
  }
  std::string Export(zolFileFilterC& filter, const std::string& name, bool selection) {
    FileSpec file(folder_.Path().c_str(), name.c_str());
    filter.modeFlag = selection ? 1 : 0;
    // EXPECT, not ASSERT: GoogleTest's fatal checks return without a value, which a function
    // returning a string cannot do.
    EXPECT_EQ(filter.Export(file), 1) << name;
    return folder_.File(name);
  }
  // The solids of the STEP and IGES files and the volume the STL file holds.
  struct Written {
    // The -1 stays when a file cannot be read, which tells that apart from a file read with no
    // solids in it.
    int step = -1, iges = -1;
    double stl = -1;
  };
  Written ExportAll(bool selection) {
    Written w;
    zolSTEPFilterC step(nullptr, 0);
    std::vector<kern::BodyPtr> read;
    if (kern::ReadStep(Export(step, "part.stp", selection), kern::StepReadOptions{}, read).ok()) w.step = SolidsIn(read);
    // Without this the STEP solids could be counted again with the IGES ones.
    read.clear();
    zolIGSFilterC iges;
    if (kern::ReadIges(Export(iges, "part.igs", selection), kern::IgesReadOptions{}, read).ok()) w.iges = SolidsIn(read);
    zolSTLFilterC stl(nullptr, 0);
    stl.TextFormat = 0;
    std::vector<kern::StlTriangle> triangles;
    if (kern::ReadStl(Export(stl, "part.stl", selection), 1.0, triangles).ok()) w.stl = EnclosedVolume(triangles);
    return w;
  }

  UndoManager undo_;
  SolidRebuildGroups saved_;
  SeventhLayerHidden layers_;
  EntLayerAccess* savedLayers_ = nullptr;
  zoltest::TempFolder folder_{"chainexport"};
};

TEST_F(ChainExportTest, OnlyTheLastStateOfTheChainIsWritten) {
  SolidClass* part = BuildPart();
  ASSERT_NE(part, nullptr);
  const double volume = Volume(part);
  ASSERT_GT(volume, 0);
  int solids = 0;
  // Counts hidden solids too, to show that the list holds more than the one solid the files may
  // contain.
  for (EntListElement* e = list_.Head(); e; e = e->Next()) solids += e->GetEnt()->Header.Kind == EntKind::kSolid;
  ASSERT_EQ(solids, 7) << "block, cylinder, the chain's container and four feature states stay in the model";

  const Written w = ExportAll(false);
  EXPECT_EQ(w.step, 1);
  EXPECT_EQ(w.iges, 1);
  // Facets only approximate the round faces, hence 1 percent. The part is below 22.6 (24 less
  // about 1.0, 0.38 and 0.11 for cut, chamfer and fillet, and the hole), so the tolerance is under
  // 0.23, while the cylinder left in would add about 2.
  EXPECT_NEAR(w.stl, volume, volume * 0.01);
}

TEST_F(ChainExportTest, WhatTheUserDoesNotSeeOrDidNotChooseStaysOut) {
  SolidClass* part = BuildPart();
  ASSERT_NE(part, nullptr);
  const double volume = Volume(part);
  // A unit cube clear of the part, so it adds exactly one solid and a volume of 1, well above the
  // tolerance.
  SolidClass* other = BlockSolid({10, 0, 0}, {11, 1, 1});
  const struct {
    const char* why;
    std::function<void()> change;
    bool selection;
    int solids;
    double volume;
  } cases[] = {
      {"both shown", [] {}, false, 2, volume + 1},
      {"the other hidden", [other] { other->Header.Shown = 0; }, false, 1, volume},
      {"the other on a hidden layer",
       [other] {
         // Shown again, so that only the layer can keep it out.
         other->Header.Shown = 1;
         other->Header.LayerId = 7;
       },
       false, 1, volume},
      {"only the part selected", [part] { part->Header.Selected = 1; }, true, 1, volume},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Changes are not undone between cases: each one starts from what the earlier ones left, so
    // the order of the table matters.
    c.change();
    const Written w = ExportAll(c.selection);
    EXPECT_EQ(w.step, c.solids);
    EXPECT_EQ(w.iges, c.solids);
    EXPECT_NEAR(w.stl, c.volume, c.volume * 0.01);
  }
}

}  // namespace
