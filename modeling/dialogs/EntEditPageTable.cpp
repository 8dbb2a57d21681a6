/*
 * Lists the pages of the dialog as table rows and turns a row into its page object. A caller walks
 * EntEditPageRows and passes each row to CreateEntEditPage, which tries the id, in a few cases the
 * class name, then the surface factory, and ends with a placeholder page. The id alone does not
 * identify a row, because three ids occur twice. A new page therefore needs a row, a matching
 * array size and a test in the chain that no earlier test catches first.
 */
#include "dialogs/EntEditPageTable.h"

#include <string_view>

#include "dialogs/EntDataEditPage.h"
#include "dialogs/EntEditDeformPage.h"
#include "dialogs/EntEditArrayPages.h"
#include "dialogs/EntEditDecalPage.h"
#include "dialogs/EntEditDisplayPage.h"
#include "dialogs/EntEditBlendEdgePage.h"
#include "dialogs/EntEditBlendValuePage.h"
#include "dialogs/EntEditDimBalloonPage.h"
#include "dialogs/EntEditDimCenterPage.h"
#include "dialogs/EntEditDimGDTPage.h"
#include "dialogs/EntEditDimPage.h"
#include "dialogs/EntEditDimSectionPage.h"
#include "dialogs/EntEditDraftPage.h"
#include "dialogs/EntEditBossPipePage.h"
#include "dialogs/EntEditCutoutPage.h"
#include "dialogs/EntEditExtrudePage.h"
#include "dialogs/EntEditFaceMovePage.h"
#include "dialogs/EntEditMeshArbPage.h"
#include "dialogs/EntEditMeshCCrvPage.h"
#include "dialogs/EntEditHatchPage.h"
#include "dialogs/EntEditLightPage.h"
#include "dialogs/EntEditOneValuePages.h"
#include "dialogs/EntEditHolePage.h"
#include "dialogs/EntEditInstancePages.h"
#include "dialogs/EntEditPrimitivePage.h"
#include "dialogs/EntEditCirclePages.h"
#include "dialogs/EntEditConicHelixPages.h"
#include "dialogs/EntEditPointPages.h"
#include "dialogs/EntEditPolygonPage.h"
#include "dialogs/EntEditSplinePages.h"
#include "dialogs/EntEditRibPage.h"
#include "dialogs/EntEditMaterialFacePage.h"
#include "dialogs/EntEditMaterialPage.h"
#include "dialogs/EntEditSelection.h"
#include "dialogs/EntEditSkinPage.h"
#include "dialogs/EntEditSurfPages.h"
#include "dialogs/EntEditValuePages.h"
#include "dialogs/EntEditTwoValuePages.h"
#include "dialogs/EntEditSymbolPage.h"
#include "dialogs/EntEditTextPage.h"
#include "dialogs/EntEditShellPage.h"
#include "dialogs/EntEditSlabPage.h"

namespace {

// Rows 41 and 42 once shared one key word, and the pages without one once
// took their id, which rows 23/59 and 24/60 share: every control key is
// unique now.
constexpr std::array<EntEditPageRow, 87> kEntEditPageTableRows = {{
    {"zolPointEditPage", 11, "POINT", 3989, 0, false},
    {"zolLineEditPage", 12, "LINE", 3989, 0, false},
    {"zolCircleEditPage", 13, "CIRCLE", 3989, 0, false},
    {"zolArcEditPage", 14, "ARC", 3989, 0, false},
    {"zolEllipseEditPage", 15, "ELLIPSE", 3989, 0, false},
    {"zolSplineEditPage", 16, "SPLINE", 3989, 0, false},
    {"zolBezSplineEditPage", 79, "BEZSPLINE", 3989, 0, false},
    {"zolVectorSplEditPage", 56, "VECTORSPL", 3989, 0, false},
    {"zolConicEditPage", 48, "CONIC", 3989, 0, false},
    {"zolPolygonEditPage", 17, "POLYGON", 3989, 0, false},
    {"zolHelixEditPage", 59, "HELIX", 3989, 0, false},
    {"zolMeshArbEditPage", 18, "MeshARB", 3989, 0, false},
    {"zolMeshCCrvEditPage", 19, "MeshCCRV", 3989, 0, false},
    {"zolSurfPlnEditPage", 20, "SurfacePLN", 3989, 0, false},
    {"zolSurfRevEditPage", 21, "SurfaceREV", 3989, 0, false},
    {"zolSurfSweepEditPage", 22, "SurfaceSWP", 3989, 0, false},
    {"zolSurfPipeEditPage", 23, "SurfacePIPE", 3989, 0, false},
    {"zolSurfDraftEditPage", 53, "SurfaceDRAFT", 3989, 0, false},
    {"zolSurfPolyCEditPage", 54, "SurfacePOLYC", 3989, 0, false},
    {"zolSurfTangentEditPage", 62, "SurfaceTANGENT", 3989, 0, false},
    {"zolSurfBlendEditPage", 66, "SurfaceBLEND", 3989, 0, false},
    {"zolSurfOffsetEditPage", 78, "SurfaceOFFSET", 3989, 0, false},
    {"zolSurfFaceEditPage", 83, nullptr, 3989, 0, false},
    {"zolSurfSkinEditPage", 84, nullptr, 3989, 0, false},
    {"zolSurfDeformEditPage", 87, nullptr, 3989, 0, false},
    {"zolSurfMatchEditPage", 88, nullptr, 3989, 0, false},
    {"zolSurfTanCoverEditPage", 89, nullptr, 3989, 0, false},
    {"zolSurfCapPage", 90, nullptr, 3989, 0, false},
    {"zolSolSphereEditPage", 25, "SolidSPHERE", 3989, 0, true},
    {"zolSolBlockEditPage", 27, "SolidBLOCK", 3989, 0, true},
    {"zolSolSlabEditPage", 26, "SolidSLAB", 3989, 0, true},
    {"zolSolCylinderEditPage", 28, "SolidCYLINDER", 3989, 0, true},
    {"zolSolConeEditPage", 29, "SolidCONE", 3989, 0, true},
    {"zolSolTorusEditPage", 30, "SolidTORUS", 3989, 0, true},
    {"zolSolPyramidEditPage", 31, "SolidPYRAMID", 3989, 0, true},
    {"zolSolPrismEditPage", 32, "SolidPRISM", 3989, 0, true},
    {"zolSolShellEditPage", 33, "SolidSHELL", 3989, 0, true},
    {"zolSolBlendMultiEdgeEditPage", 34, "SolidFILLET", 3989, 0, true},
    {"zolSolBlend2ValueEditPage", 57, "SolidLINEARFILLET", 3989, 0, true},
    {"zolSolBlend1ValueEditPage", 58, "SolidRONLYFILLET", 3989, 0, true},
    {"zolSolLinearArrayEditPage", 97, "SolidLinearDuplicate", 3989, 0, true},
    {"zolSolDuplicateEditPage", 97, "SolidSphericalDuplicate", 3989, 0, true},
    {"zolSolHoleEditPage", 36, "SolidHOLE", 3989, 0, true},
    {"zolSolBossEditPage", 37, "SolidBOSS", 3989, 0, true},
    {"zolSolDraftEditPage", 38, "SolidDRAFT", 3989, 0, true},
    {"zolSolPartingEditPage", 39, "SolidPARTING", 3989, 0, true},
    {"zolSolCutoutEditPage", 40, "SolidCUTOUT", 3989, 0, true},
    {"zolSolAddonEditPage", 41, "SolidADDON", 3989, 0, true},
    {"zolSolFaceMoveEditPage", 67, "SolidFACEMOVE", 3989, 0, true},
    {"zolSolThickenEditPage", 68, "SolidTHICKEN", 3989, 0, true},
    {"zolSolDeformEditPage", 70, "SolidDEFORM", 3989, 0, true},
    {"zolSolLoftEditPage", 80, "SolidLOFT", 3989, 0, true},
    {"zolSolEllipsoidEditPage", 81, "SolidELLIPSOID", 3989, 0, true},
    {"zolSolOffsetFacePage", 82, "SolidOFFSETFACE", 3989, 0, true},
    {"zolSolLatheEditPage", 42, "SolidLATHE", 3989, 0, true},
    {"zolSolExtrudeEditPage", 43, "SolidEXTRUDE", 3989, 0, true},
    {"zolSolSweepEditPage", 44, "SolidSWEEP", 3989, 0, true},
    {"zolSolPipeEditPage", 45, "SolidPIPE", 3989, 0, true},
    {"zolSolBendEditPage", 83, nullptr, 3989, 0, true},
    {"zolSolStitchEditPage", 84, nullptr, 3989, 0, true},
    {"zolSolSketchEditPage", 91, nullptr, 3989, 0, true},
    {"zolSolRibEditPage", 92, nullptr, 3989, 0, true},
    {"zolSolTwistEditPage", 98, nullptr, 3989, 0, true},
    {"zolSolStretchEditPage", 99, nullptr, 3989, 0, true},
    {"zolSolSkinEditPage", 100, nullptr, 3989, 0, true},
    {"zolTextEditPage", 46, "TEXT", 3989, 0, false},
    {"zolDimEditPage", 47, "DIMENSION", 3989, 0, false},
    {"zolDimBalloonEditPage", 72, "DimensionBALLOON", 3989, 0, false},
    {"zolDimCenterEditPage", 73, "DimensionCENTER", 3989, 0, false},
    {"zolDimSectionEditPage", 76, "DimensionSECTION", 3989, 0, false},
    {"zolDimGDTEditPage", 86, nullptr, 3989, 0, false},
    {"zolLightEditPage", 55, "LIGHT", 3989, 0, false},
    {"zolImageEditPage", 64, "IMAGE", 3989, 0, false},
    {"zolSymbolEditPage", 65, "SYMBOL", 3989, 0, false},
    {"zolAssemblyEditPage", 74, "ASSEMBLY", 3989, 0, true},
    {"zolHatchEditPage", 75, "HATCH", 3989, 0, false},
    {"zolInstScaleEditPage", 50, "InstanceSCALE", 3989, 0, true},
    {"zolInstTransEditPage", 49, "InstanceTRANS", 3989, 0, true},
    {"zolInstMirrorEditPage", 51, "InstanceMIRROR", 3989, 0, true},
    {"zolInstRotateEditPage", 52, "InstanceROTATE", 3989, 0, true},
    {"zolAuxViewEditPage", 77, "AUXVIEW", 3989, 0, false},
    {"zolDcmOffsetEditPage", 93, nullptr, 3989, 0, true},
    {"zolDecalEditPage", 71, "DECAL", 3989, 0, false},
    {"zolDisplayEditPage", 24, "DISPLAY", 3499, 1, false},
    {"zolEntDataEditPage", 10, "ENTDATA", 3990, 1, false},
    {"zolMaterialEditPage", 69, "MATERIAL", 2763, 1, false},
    {"zolMaterialFaceEditPage", 101, nullptr, 5832, 1, false},
}};

}  // namespace

// The table lives as long as the program, so references to its rows stay valid. The size 87 stands
// both here and at the table and has to follow the number of rows: with too many rows the code
// does not compile, and with too few the array ends in filler rows that name no page, while the
// class name tests in CreateEntEditPage need a name in every row.
const std::array<EntEditPageRow, 87>& EntEditPageRows() { return kEntEditPageTableRows; }

// The id and flags go to the base, where CanApply looks at the flags. The class name and the
// entity choice are kept in the page, since the placeholder stands for whichever row it was made
// from and has no constants of its own.
zolPlaceholderEditPage::zolPlaceholderEditPage(zolEntEditDlgC* owner, const EntEditPageRow& row, const char* name)
    : zolEntEditCtlPage(owner, row.id, name, row.flags), className(row.className),
      offersEntryEntity(row.offersEntryEntity) {}

bool zolPlaceholderEditPage::CollectFromSelection(const SelectSet* selection, int index) {
  // A page that refused an entity refuses the rest: the entry's entity need not be found.
  if (!IsValid()) return false;
  // Two ways to find the entity: the base takes the one stored in the selection entry, the other
  // asks EntityOfSelectionEntry for it. In the table the second way is set for the zolSol pages,
  // the assembly page, the four instance pages and the offset constraint page, and is off for all
  // others.
  if (!offersEntryEntity) return zolEntEditCtlPage::CollectFromSelection(selection, index);
  // A null result is fine here, because OfferEntity turns it into false without refusing the page.
  // An entry that yields no entity is thus passed over, and later entries can still be taken.
  return OfferEntity(EntityOfSelectionEntry(selection, index));
}

// The first matching test wins and the caller owns the page. The result is never null, as the last
// line makes a placeholder for a row that nothing else matched. Only id, className and flags steer
// the choice; name comes from the caller and is handed on unchanged.
std::unique_ptr<zolEntEditCtlPage> CreateEntEditPage(zolEntEditDlgC* owner, const EntEditPageRow& row,
                                                     const char* name) {
  // Tests against kPageId tie the row to the class: the number in the table and the constant in
  // the class must be the same. If only one of them is changed, the row slips past its test, and
  // unless another test catches it, it ends as a placeholder page.
  if (row.id == zolEntDataEditPage::kPageId) return std::make_unique<zolEntDataEditPage>(owner, name, row.flags);
  if (row.id == zolDimEditPage::kPageId) return std::make_unique<zolDimEditPage>(owner, name, row.flags);
  if (row.id == zolDimBalloonEditPage::kPageId) return std::make_unique<zolDimBalloonEditPage>(owner, name, row.flags);
  if (row.id == zolDimCenterEditPage::kPageId) return std::make_unique<zolDimCenterEditPage>(owner, name, row.flags);
  if (row.id == zolDimSectionEditPage::kPageId) return std::make_unique<zolDimSectionEditPage>(owner, name, row.flags);
  if (row.id == zolDimGDTEditPage::kPageId) return std::make_unique<zolDimGDTEditPage>(owner, name, row.flags);
  // This row has flags 1, as do the ones for entity data, material and face material. The value is
  // kWritesHeldEntities, so CanApply lets these four pages write to locked entities and to those
  // others depend on. Every other row has flags 0.
  if (row.id == zolDisplayEditPage::kPageId) return std::make_unique<zolDisplayEditPage>(owner, name, row.flags);
  // The ids 74, 77 and 93 of this page and the next two agree with the constants in
  // EntEditOneValuePages.h.
  if (row.id == zolAssemblyEditPage::kPageId) return std::make_unique<zolAssemblyEditPage>(owner, name, row.flags);
  if (row.id == zolAuxViewEditPage::kPageId) return std::make_unique<zolAuxViewEditPage>(owner, name, row.flags);
  if (row.id == zolDcmOffsetEditPage::kPageId) return std::make_unique<zolDcmOffsetEditPage>(owner, name, row.flags);
  if (row.id == zolDecalEditPage::kPageId) return std::make_unique<zolDecalEditPage>(owner, name, row.flags);
  if (row.id == zolHatchEditPage::kPageId) return std::make_unique<zolHatchEditPage>(owner, name, row.flags);
  if (row.id == zolLightEditPage::kPageId) return std::make_unique<zolLightEditPage>(owner, name, row.flags);
  if (row.id == zolImageEditPage::kPageId) return std::make_unique<zolImageEditPage>(owner, name, row.flags);
  // From here some tests use plain numbers that repeat the table's id column. Renumbering such a
  // row means changing the number in both places, as no shared constant links them.
  if (row.id == 25) return std::make_unique<zolSolSphereEditPage>(owner, name, row.flags);
  if (row.id == 27) return std::make_unique<zolSolBlockEditPage>(owner, name, row.flags);
  if (row.id == 28) return std::make_unique<zolSolCylinderEditPage>(owner, name, row.flags);
  if (row.id == 29) return std::make_unique<zolSolConeEditPage>(owner, name, row.flags);
  if (row.id == 30) return std::make_unique<zolSolTorusEditPage>(owner, name, row.flags);
  if (row.id == 31) return std::make_unique<zolSolPyramidEditPage>(owner, name, row.flags);
  if (row.id == 32) return std::make_unique<zolSolPrismEditPage>(owner, name, row.flags);
  if (row.id == 81) return std::make_unique<zolSolEllipsoidEditPage>(owner, name, row.flags);
  if (row.id == 43) return std::make_unique<zolSolExtrudeEditPage>(owner, name, row.flags);
  // Where an id belongs to a single row, the place of its test in the chain makes no difference,
  // and the order here need not follow the table. Order matters just for the ids 83, 84 and 97,
  // which two rows share.
  if (row.id == zolPointEditPage::kPageId) return std::make_unique<zolPointEditPage>(owner, name, row.flags);
  if (row.id == zolLineEditPage::kPageId) return std::make_unique<zolLineEditPage>(owner, name, row.flags);
  if (row.id == zolCircleEditPage::kPageId) return std::make_unique<zolCircleEditPage>(owner, name, row.flags);
  if (row.id == zolArcEditPage::kPageId) return std::make_unique<zolArcEditPage>(owner, name, row.flags);
  if (row.id == zolEllipseEditPage::kPageId) return std::make_unique<zolEllipseEditPage>(owner, name, row.flags);
  if (row.id == zolSplineEditPage::kPageId) return std::make_unique<zolSplineEditPage>(owner, name, row.flags);
  if (row.id == zolBezSplineEditPage::kPageId) return std::make_unique<zolBezSplineEditPage>(owner, name, row.flags);
  if (row.id == zolVectorSplEditPage::kPageId) return std::make_unique<zolVectorSplEditPage>(owner, name, row.flags);
  if (row.id == zolConicEditPage::kPageId) return std::make_unique<zolConicEditPage>(owner, name, row.flags);
  if (row.id == zolPolygonEditPage::kPageId) return std::make_unique<zolPolygonEditPage>(owner, name, row.flags);
  if (row.id == zolHelixEditPage::kPageId) return std::make_unique<zolHelixEditPage>(owner, name, row.flags);
  if (row.id == 67) return std::make_unique<zolSolFaceMoveEditPage>(owner, name, row.flags);
  if (row.id == 70) return std::make_unique<zolSolDeformEditPage>(owner, name, row.flags);
  if (row.id == 68) return std::make_unique<zolSolThickenEditPage>(owner, name, row.flags);
  if (row.id == 82) return std::make_unique<zolSolOffsetFacePage>(owner, name, row.flags);
  if (row.id == 91) return std::make_unique<zolSolSketchEditPage>(owner, name, row.flags);
  if (row.id == 92) return std::make_unique<zolSolRibEditPage>(owner, name, row.flags);
  // Pages 83 and 84 are also surface pages.
  if (std::string_view(row.className) == "zolSolBendEditPage")
    return std::make_unique<zolSolBendEditPage>(owner, name, row.flags);
  // Id 84 is shared in the same way. The row of zolSurfSkinEditPage fails this test and the one
  // above, matches none of the id tests that follow, and reaches CreateSurfaceEditPage with its
  // class name.
  if (std::string_view(row.className) == "zolSolStitchEditPage")
    return std::make_unique<zolSolStitchEditPage>(owner, name, row.flags);
  if (row.id == 98) return std::make_unique<zolSolTwistEditPage>(owner, name, row.flags);
  if (row.id == 99) return std::make_unique<zolSolStretchEditPage>(owner, name, row.flags);
  if (row.id == 100) return std::make_unique<zolSolSkinEditPage>(owner, name, row.flags);
  if (row.id == 42) return std::make_unique<zolSolLatheEditPage>(owner, name, row.flags);
  if (row.id == 44) return std::make_unique<zolSolSweepEditPage>(owner, name, row.flags);
  if (row.id == 39) return std::make_unique<zolSolPartingEditPage>(owner, name, row.flags);
  if (row.id == 80) return std::make_unique<zolSolLoftEditPage>(owner, name, row.flags);
  if (row.id == 40) return std::make_unique<zolSolCutoutEditPage>(owner, name, row.flags);
  if (row.id == 41) return std::make_unique<zolSolAddonEditPage>(owner, name, row.flags);
  if (row.id == 37) return std::make_unique<zolSolBossEditPage>(owner, name, row.flags);
  if (row.id == 45) return std::make_unique<zolSolPipeEditPage>(owner, name, row.flags);
  if (row.id == 38) return std::make_unique<zolSolDraftEditPage>(owner, name, row.flags);
  // Both rows with id 97 are solid pages, so the name has to separate them. This test must stay
  // ahead of the next one, which takes any row with id 97; with the two swapped, the linear array
  // row would get a duplicate page.
  if (row.id == 97 && std::string_view(row.className) == "zolSolLinearArrayEditPage")
    return std::make_unique<zolSolLinearArrayEditPage>(owner, name, row.flags);
  // Only zolSolDuplicateEditPage is left among the rows with id 97. A third row with that id would
  // also end here unless it got its own name test further up.
  if (row.id == 97) return std::make_unique<zolSolDuplicateEditPage>(owner, name, row.flags);
  if (row.id == zolMeshArbEditPage::kPageId) return std::make_unique<zolMeshArbEditPage>(owner, name, row.flags);
  if (row.id == zolMeshCCrvEditPage::kPageId) return std::make_unique<zolMeshCCrvEditPage>(owner, name, row.flags);
  if (row.id == zolSymbolEditPage::kPageId) return std::make_unique<zolSymbolEditPage>(owner, name, row.flags);
  if (row.id == zolTextEditPage::kPageId) return std::make_unique<zolTextEditPage>(owner, name, row.flags);
  if (row.id == 58) return std::make_unique<zolSolBlend1ValueEditPage>(owner, name, row.flags);
  if (row.id == 57) return std::make_unique<zolSolBlend2ValueEditPage>(owner, name, row.flags);
  // The slab has its test here, apart from the other basic solids with ids 25 to 32 further up;
  // look in both places when changing that group.
  if (row.id == 26) return std::make_unique<zolSolSlabEditPage>(owner, name, row.flags);
  if (row.id == 33) return std::make_unique<zolSolShellEditPage>(owner, name, row.flags);
  if (row.id == 34) return std::make_unique<zolSolBlendMultiEdgeEditPage>(owner, name, row.flags);
  if (row.id == 36) return std::make_unique<zolSolHoleEditPage>(owner, name, row.flags);
  // The surface pages are chosen by class name, which settles the shared ids 83 and 84 on the
  // surface side. A null answer means the row is no surface page, and the chain goes on. The bend
  // and stitch rows have been served above and do not get this far.
  if (auto surfacePage = CreateSurfaceEditPage(owner, row.className, name, row.flags)) return surfacePage;
  // The instance and material rows pass through the surface factory first, so it has to return
  // null for their class names; a page returned there would hide these tests.
  if (row.id == zolInstTransEditPage::kPageId) return std::make_unique<zolInstTransEditPage>(owner, name, row.flags);
  if (row.id == zolInstScaleEditPage::kPageId) return std::make_unique<zolInstScaleEditPage>(owner, name, row.flags);
  if (row.id == zolInstMirrorEditPage::kPageId) return std::make_unique<zolInstMirrorEditPage>(owner, name, row.flags);
  if (row.id == zolInstRotateEditPage::kPageId) return std::make_unique<zolInstRotateEditPage>(owner, name, row.flags);
  if (row.id == zolMaterialEditPage::kPageId) return std::make_unique<zolMaterialEditPage>(owner, name, row.flags);
  if (row.id == zolMaterialFaceEditPage::kPageId) return std::make_unique<zolMaterialFaceEditPage>(owner, name, row.flags);
  // A row without a test of its own still gets a page with its id, name and flags, so the caller
  // needs no null check. To give such a row a real page, add its test above this line.
  return std::make_unique<zolPlaceholderEditPage>(owner, row, name);
}
