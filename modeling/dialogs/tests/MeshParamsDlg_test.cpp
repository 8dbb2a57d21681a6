// The Mesh Parameters dialog over real controls: the four rows with their
// sliders, what OK hands back, when OK and the preview are allowed, the
// facet counts of the preview, and the answerer taking the dialog's place
// for the STL export.
#include <gtest/gtest.h>

#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/CLocaleNumbers.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/tests/document_dialog_fixture.h"
#include "dialogs/zolMeshParamsDlgC.h"
#include "files/filters/StlExport.h"
#include "kernel/Primitives.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

using uitest::ControlEnabled;
using uitest::PressButton;
using uitest::TypeText;
using MeshDlg = zolMeshParamsDlgC;

class MeshParamsDlgTest : public dialogtest::DocumentDialogTest {
 protected:
  void SetUp() override {
    DocumentDialogTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    InstallKernelDrawing();
  }
  void TearDown() override {
    SetMeshParamsDlgAnswerer(nullptr);
    SetMeshParamsAsker({});
    DocumentDialogTest::TearDown();
  }
  SolidClass* Block(double x) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(kern::Pt{x, 0, 0}, kern::Pt{x + 2, 1, 1}, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    solid->EnsureFacets();
    return solid;
  }
  static std::string Text(zolDialog& d, std::int32_t id) {
    char text[64] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  static double Number(zolDialog& d, std::int32_t id) { return CStrToD(Text(d, id).c_str(), nullptr); }
  static void MoveSlider(zolDialog& d, std::int32_t id, double value) {
    auto* slider = dynamic_cast<zolSliderControl*>(d.FindControlById(id));
    ASSERT_NE(slider, nullptr);
    slider->SetValue(value, nullptr);
    zolEventSlider moved(SLIDER_VALCHANGE);
    d.DispatchEvent(id, &moved);
  }
  static void ToggleFull(zolDialog& d) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(d.FindControlById(MeshDlg::kFullBox));
    ASSERT_NE(box, nullptr);
    box->SetChecked(box->IsChecked() ? 0 : 1);
    zolEventCheckBtn clicked(CHK_CLICKED);
    d.DispatchEvent(MeshDlg::kFullBox, &clicked);
  }
  static double SliderValue(zolDialog& d, std::int32_t id) {
    double v = -1;
    dynamic_cast<zolSliderControl*>(d.FindControlById(id))->GetValue(&v);
    return v;
  }
  static int FacetCount(SolidClass* s) { return dialogtest::FacetCountOf(s->data.faceList); }
};

TEST_F(MeshParamsDlgTest, OpensOnTheTargetsRefinementAndHandsBackTypedValues) {
  SolidClass* block = Block(0);
  MeshDlg dialog(block, 0, 1);
  uitest::OpenShown(dialog);
  EXPECT_EQ(Number(dialog, MeshDlg::kSurfaceField), 0) << "the target's refinement has no surface tolerance";
  EXPECT_EQ(dialog.GetFullFlag(), 0);
  double low = 0, high = 0;
  dynamic_cast<zolSliderControl*>(dialog.FindControlById(MeshDlg::kSurfaceSlider))->GetRange(&low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 1) << "an empty range leaves the slider's own";
  EXPECT_EQ(Text(dialog, MeshDlg::kFacetCount), "???") << "the opening preview counts nothing";

  const double slider = SliderValue(dialog, MeshDlg::kAspectSlider);
  TypeText(dialog, MeshDlg::kAspectField, "12");
  EXPECT_EQ(SliderValue(dialog, MeshDlg::kAspectSlider), slider) << "outside the bounds the slider stays";
  TypeText(dialog, MeshDlg::kNormalField, "20");
  EXPECT_NEAR(SliderValue(dialog, MeshDlg::kNormalSlider), 20, 0.5);
  PressButton(dialog, kIdOk);
  EXPECT_EQ(dialog.GetResult(), 1);
  EXPECT_EQ(dialog.GetAspectRatio(), 12) << "OK takes the typed value all the same";
  EXPECT_EQ(dialog.GetNormalTolerance(), 20);
}

TEST_F(MeshParamsDlgTest, SlidersWriteTheFieldsAndUnreadableFieldsHoldOk) {
  MeshDlg dialog(nullptr, 0, 1);
  uitest::OpenShown(dialog);
  PressButton(dialog, MeshDlg::kPreview);
  EXPECT_FALSE(ControlEnabled(dialog, MeshDlg::kPreview)) << "nothing changed since the preview";
  MoveSlider(dialog, MeshDlg::kNormalSlider, 30);
  EXPECT_NEAR(Number(dialog, MeshDlg::kNormalField), 30, 0.5);
  EXPECT_TRUE(ControlEnabled(dialog, MeshDlg::kPreview)) << "a moved slider marks the parameters changed";

  TypeText(dialog, MeshDlg::kAspectField, "x");
  EXPECT_TRUE(ControlEnabled(dialog, kIdOk)) << "without the full flag the aspect ratio is not read";
  TypeText(dialog, MeshDlg::kEdgeField, "x");
  EXPECT_FALSE(ControlEnabled(dialog, kIdOk));
  EXPECT_FALSE(ControlEnabled(dialog, MeshDlg::kPreview));
  TypeText(dialog, MeshDlg::kEdgeField, "0.5");
  EXPECT_TRUE(ControlEnabled(dialog, kIdOk));
}

TEST_F(MeshParamsDlgTest, AllEntitiesPreviewCountsEveryVisibleBody) {
  SolidClass* a = Block(0);
  SolidClass* b = Block(5);
  SolidClass* hidden = Block(10);
  hidden->Header.Shown = 0;
  MeshDlg one(a, 0, 1);
  uitest::OpenShown(one);
  PressButton(one, MeshDlg::kPreview);
  const double single = Number(one, MeshDlg::kFacetCount);
  EXPECT_GT(single, 0);
  EXPECT_GT(Number(one, MeshDlg::kNodeCount), 0);
  PressButton(one, kIdCancel);

  MeshDlg all(a, 0, 1);
  all.SetAllEntities();
  uitest::OpenShown(all);
  PressButton(all, MeshDlg::kPreview);
  EXPECT_EQ(Number(all, MeshDlg::kFacetCount), 2 * single) << "two visible blocks alike, the hidden one left out";
  (void)b;
}

TEST_F(MeshParamsDlgTest, EveryEndButOkPutsTheOwnFacetsBack) {
  SolidClass* block = Block(0);
  const int own = FacetCount(block);
  ASSERT_GT(own, 0);
  // A fine preview gives the block more facets than it shows by itself.
  auto fine = [&](MeshDlg& d) {
    uitest::OpenShown(d);
    ToggleFull(d);
    TypeText(d, MeshDlg::kEdgeField, "0.1");
    PressButton(d, MeshDlg::kPreview);
    ASSERT_GT(FacetCount(block), own);
  };
  {
    MeshDlg dialog(block, 0, 1);
    fine(dialog);
    PressButton(dialog, kIdCancel);
    EXPECT_EQ(FacetCount(block), own) << "Cancel";
  }
  {
    MeshDlg dialog(block, 0, 1);
    fine(dialog);
    zolEventDlg close(DLG_CLOSEREQ);
    dialog.DispatchEvent(kIdDialog, &close);
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ(FacetCount(block), own) << "the close box";
  }
  {
    auto* dialog = new MeshDlg(block, 0, 1);
    fine(*dialog);
    delete dialog;  // ended by Escape: no answer
    EXPECT_EQ(FacetCount(block), own) << "a dialog that ends without OK";
  }
  {
    MeshDlg dialog(block, 0, 1);
    fine(dialog);
    PressButton(dialog, kIdOk);
  }
  EXPECT_GT(FacetCount(block), own) << "OK leaves the preview for the caller";
}

// The preview shows the mesh the rows give: with the full flag clear the
// normal tolerance alone divides a cylinder's side, so a coarser angle
// gives the shown body fewer facets, and with the full flag set too; a
// surface tolerance typed bounds the facets again.
TEST_F(MeshParamsDlgTest, ThePreviewFollowsTheNormalTolerance) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 2}, 1, 1, 1, nullptr, body).ok());
  auto* cylinder = new SolidClass;
  ReplaceAcisEntity(cylinder, body.release(), 1);
  list_.Append(cylinder);
  cylinder->EnsureFacets();
  MeshDlg dialog(cylinder, 0, 1);
  uitest::OpenShown(dialog);
  auto preview = [&](const char* angle) {
    TypeText(dialog, MeshDlg::kNormalField, angle);
    cylinder->data.renderCount = 1;  // what the renderer built from the facets shown so far
    PressButton(dialog, MeshDlg::kPreview);
    const double counted = Number(dialog, MeshDlg::kFacetCount);
    EXPECT_EQ(counted, FacetCount(cylinder)) << "the shown body holds the counted facets";
    EXPECT_EQ(cylinder->data.renderCount, 0) << "nothing built from the old facets is kept";
    return counted;
  };
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full flag set" : "full flag clear");
    if (full) ToggleFull(dialog);
    const double fine = preview("5"), middle = preview("16"), coarse = preview("45");
    EXPECT_GT(fine, middle);
    EXPECT_GT(middle, coarse);
  }
  TypeText(dialog, MeshDlg::kSurfaceField, "0.0001");
  EXPECT_GT(preview("45"), preview("5") / 2) << "a tight surface tolerance holds the facets at any angle";
  PressButton(dialog, kIdCancel);
}

TEST_F(MeshParamsDlgTest, TheAnswererAnswersForTheExport) {
  InstallMeshParamsDlg();
  int asked = 0;
  SetMeshParamsDlgAnswerer([&](EntData*, FacetSettings& s) {
    ++asked;
    s.normalTolerance = 30;
    return false;
  });
  FacetSettings settings;
  EXPECT_FALSE(RunMeshParamsDlg(nullptr, settings));
  EXPECT_EQ(settings.normalTolerance, 30);
  EXPECT_FALSE(AskStlFacetParameters(nullptr, 2)) << "the export asks through the dialog";
  EXPECT_EQ(asked, 2);
}

}  // namespace
