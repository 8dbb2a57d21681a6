// The tools show their undo group names, boxes, prompts and status fields
// by the ids the language file keeps for them, and their palettes and
// status fields show the pictures kept at their picture ids: each id has
// English wording in the master text, and where a tool run is cheap the
// text it shows is read back and compared with that wording.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/IString.h"
#include "base/document/FileDocumentHooks.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/AxisLines.h"
#include "cad_entities/curves/tools/ConnectedLines.h"
#include "cad_entities/curves/tools/CurveUtilTools.h"
#include "cad_entities/curves/tools/EllipseTools.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "cad_entities/curves/tools/MeshTools.h"
#include "cad_entities/curves/tools/PointTools.h"
#include "cad_entities/curves/tools/SplineEditTools.h"
#include "cad_entities/curves/tools/SplineTools.h"
#include "cad_entities/curves/tools/TrimTools.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidPartingLine.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/DeformTool.h"
#include "cad_entities/solids/tools/HoleTool.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/VariableBlendTools.h"
#include "cad_entities/surfaces/tools/SurfaceDispatch.h"
#include "cad_entities/surfaces/tools/SurfacePalettes.h"
#include "dialogs/zolCurvatureOptsDlgC.h"
#include "dialogs/zolDistanceDeltasDlgC.h"
#include "dialogs/zolVerifyXYZDlgC.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolAutocadFilterC.h"
#include "files/filters/zolMeshSceneFilters.h"
#include "files/filters/zolSATFilterC.h"
#include "files/filters/zolSTEPFilterC.h"
#include "files/filters/zolSTLFilterC.h"
#include "MenuCommands.h"
#include "misc/DataEntryBar.h"
#include "misc/xform_tools/XformTools.h"
#include "preferences/PrefsMgr.h"
#include "testing/english_texts.h"
#include "testing/test_env.h"
#include "ui/commands/FileMenu.h"
#include "ui/commands/PaletteAreas.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolPictures.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "undo/UndoManager.h"
#include "test_paths.h"

namespace {

class ToolTextIdsTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    table_ = zoltest::EnglishTexts();
    ASSERT_NE(table_, nullptr);
    previous_ = gStringTable;
    gStringTable = table_;
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back({text ? text : "", title ? title : ""});
      return 0;
    });
    // A palette pointer left by a program that was stopped points at no palette any more.
    for (std::size_t i = 0; i < kPalettes.size(); ++i) {
      if (std::find(std::begin(PaletteTable), std::end(PaletteTable), *kPalettes[i]) == std::end(PaletteTable))
        *kPalettes[i] = nullptr;
    }
    tableBefore_ = PaletteTable;
    CreateDataEntryBar();
    StatusLine_Create();
    gEntList->DeleteAll();
    gUndo->ClearAll();
  }
  void TearDown() override {
    DataEntryBar_SetHandler(nullptr, 1);
    DestroyDataEntryBar();
    StatusLine_Destroy();
    gEntList->DeleteAll();
    gUndo->ClearAll();
    SetMessageBoxDlgAnswerer({});
    gStringTable = previous_;
    // The palettes a test made go, so that no later test finds their slots taken.
    for (PopUpClass* palette : PaletteTable) {
      if (!palette || std::find(tableBefore_.begin(), tableBefore_.end(), palette) != tableBefore_.end()) continue;
      for (PopUpClass** global : kPalettes)
        if (*global == palette) *global = nullptr;
      delete palette;
    }
    ToolInputTest::TearDown();
  }

  std::string Wording(std::uint32_t id) { return table_->GetString(id); }
  static std::vector<std::string> LastGroup() {
    const UndoCommand* top = gUndo->TopUndoCmd();
    return {top ? top->Name() : "(no undo group)"};
  }
  std::vector<std::string> LastBox() const {
    if (boxes_.empty()) return {"(no box)", "(no box)"};
    return {boxes_.back().text, boxes_.back().title};
  }
  // The last box's text cut in two at the separator, then its title.
  std::vector<std::string> LastBoxSplitAt(const std::string& separator) const {
    const std::vector<std::string> box = LastBox();
    const std::size_t cut = box[0].find(separator);
    if (cut == std::string::npos) return box;
    return {box[0].substr(0, cut), box[0].substr(cut + separator.size()), box[1]};
  }
  static std::vector<std::string> StatusHelp(int fields) {
    std::vector<std::string> out;
    for (int i = 0; i < fields; ++i) out.push_back(gStatusLine->help[i] ? gStatusLine->help[i].get() : "");
    return out;
  }
  // The title, then each item's status text and tooltip.
  static std::vector<std::string> PaletteTexts(const PopUpClass* palette) {
    if (!palette) return {"(no palette)"};
    std::vector<std::string> out{palette->Title};
    for (short i = 0; i < palette->GetNumItems(); ++i) {
      out.push_back(palette->GetItemName(i));
      out.push_back(palette->GetToolTip(i));
    }
    return out;
  }
  // The six solid palettes made anew with the wording loaded here, and the
  // texts of the one of the group.
  static std::vector<std::string> SolidPaletteTexts(short group) {
    for (const short g : {kSolidLocalGroup, kSolidUtilitiesGroup, kSolidFeaturesGroup, kSolidProfilesGroup,
                          kSolidPrimitivesGroup, kSolidsGroup})
      delete SolidPalette(g);
    RegisterSolidToolPopups();
    return PaletteTexts(SolidPalette(group));
  }
  // The same for the surface palettes.
  static std::vector<std::string> SurfacePaletteTexts(short group) {
    for (const short g : {kSurfFeatureGroup, kSurfLocalGroup, kSurfPrimGroup, kSurfUtilsGroup, kSurfGroup,
                          kSurfacesGroup})
      delete SurfacePalette(g);
    RegisterSurfaceToolPopups();
    return PaletteTexts(SurfacePalette(group));
  }
  // The text a dialog or control shows; empty when there is none.
  template <class Shown>
  static std::string ShownText(const Shown* object) {
    char buffer[256] = {};
    if (object) object->GetText(buffer, sizeof buffer);
    return buffer;
  }
  // The texts of the controls a filter puts on one of its options pages, by
  // key, then the entries of the list with the key listKey.
  static std::vector<std::string> OptionsPageTexts(
      bool forImport, const std::function<std::unique_ptr<zolFileFilterC>(FilterPage*)>& make, int listKey = 0) {
    zoltest::FakeFilterPage page;
    const std::unique_ptr<zolFileFilterC> filter = make(&page);
    filter->CreateOptionsPage(forImport);
    std::vector<std::string> out;
    for (const auto& [key, control] : page.controls)
      if (!control.spec.text.empty()) out.push_back(control.spec.text);
    if (listKey)
      for (const std::string& entry : page.controls[listKey].spec.items) out.push_back(entry);
    return out;
  }
  void ClickAtModel(double x, double y) {
    const int cx = static_cast<int>(std::lround(x * 10)), cy = static_cast<int>(std::lround(300 - y * 10));
    Post(plat::WM_MOUSEMOVE, cx + 1, cy);
    Post(plat::WM_MOUSEMOVE, cx, cy);
    Click(cx, cy);
  }

  struct Box {
    std::string text, title;
  };
  std::vector<Box> boxes_;

 private:
  static constexpr std::array<PopUpClass**, 8> kPalettes{
      &gLinePalette, &gSplinePalette,   &gTrimPalette,  &gEllipsePalette, &gCurveUtilPalette, &gPointToolPopup,
      &SurfacesPopup, &gMeshPalette};
  std::array<PopUpClass*, kPaletteTableSize> tableBefore_{};
  IString* table_ = nullptr;
  IString* previous_ = nullptr;
};

// A curve whose degree cannot be raised any further.
std::unique_ptr<ACurveClass> DegreeTwentyTwoCurve() {
  NurbData record;
  record.degree = 22;
  for (int i = 0; i <= record.degree; ++i) record.controlPoints.push_back(Pt3D{double(i), std::sin(i), 0});
  record.weights.assign(record.controlPoints.size(), 1.0);
  record.knots = NurbData::ClampedUniformKnots(record.degree + 1, record.degree);
  record.paramEnd = 1;
  return std::unique_ptr<ACurveClass>(ACurveClass::ConstructFromData(record));
}

TEST_F(ToolTextIdsTest, ToolsShowTheWordingAtTheirTextIds) {
  struct Case {
    std::vector<std::uint32_t> ids;  // in the order the run reports what it showed
    const char* what;
    std::function<std::vector<std::string>()> run;  // null: the wording alone is checked
  };
  const Case cases[] = {
      {{306}, "undo group of a line typed with no line bound",
       [] {
         RegisterLineToolPopup();
         LineBar_Setup();
         DataEntryBar_SetFieldText(kDeltaX, "2");
         DataEntryBar_Commit(0);
         return LastGroup();
       }},
      {{305}, "undo group of a bound line changed by a typed value",
       [] {
         const Pt3D points[2] = {{0, 0, 0}, {3, 4, 0}};
         LineClass* line = CreateLineEntity(points, 2);
         LineBar_BindLine(line);
         DataEntryBar_SetFieldText(kLength, "10");
         DataEntryBar_Commit(0);
         return LastGroup();
       }},
      {{307}, "undo group of a connected line",
       [this] {
         LineBar_Setup();
         ClickAtModel(10, 10);
         ClickAtModel(13, 14);
         Post(plat::WM_MOUSEMOVE, 390, 20);
         Char(27);
         ConnectedLineToolOnce();
         Drain();
         return LastGroup();
       }},
      {{308}, "undo group of a tangent arc of the connected lines", nullptr},
      {{302}, "undo group of a dragged construction line",
       [this] {
         ForgetClicks();
         Post(plat::WM_MOUSEMOVE, 100, 200);
         Click(120, 230);
         DragAxisLine(kAxisAlongX);
         Drain();
         return LastGroup();
       }},
      {{316}, "undo group of a construction line placed by a gesture",
       [] {
         GestureAxisLine(1, 20, 270);
         return LastGroup();
       }},
      {{2042, 2043}, "box of a three-point rotation with two points the same",
       [this] {
         RotateThreePointStep({1, 1, 0}, {1, 1, 0}, {2, 3, 0});
         return LastBox();
       }},
      {{2187, 2186}, "box of an Elevate Curve refused for the degree",
       [this] {
         const std::unique_ptr<ACurveClass> curve = DegreeTwentyTwoCurve();
         if (!curve || ElevateCurve(curve.get()) != -1) return std::vector<std::string>{"(not refused)"};
         return LastBox();
       }},
      {{32, 33}, "box of a parting line with no curve on an edge",
       [this] {
         SolidClass base, feature;
         PartingLineFeature(&base, {}, nullptr, &feature);
         return LastBox();
       }},
      {{3362, 3363, 3364}, "status fields of the chamfer tool",
       [] {
         ChamferLoop().lastChamferSelect = 0;
         SetupChamferStatusLine();
         return StatusHelp(3);
       }},
      {{1197, 1199, 3047}, "status fields of the blend tool",
       [] {
         BlendLoop().lastFilletSelect = 0;
         SetupBlendStatusLine();
         return StatusHelp(3);
       }},
      {{2456, 2457}, "field labels of the start and end blend (as its edit page names the two radii)",
       [] {
         SetStartEndBarFields();
         const DataEntryBar* bar = GetDataEntryBar();
         return std::vector<std::string>{bar->Labels[0], bar->Labels[1]};
       }},
      {{318, 319, 320, 5724, 5725, 321, 322, 323, 324, 325, 326}, "line palette",
       [] {
         RegisterLineToolPopup();
         return PaletteTexts(gLinePalette);
       }},
      {{386, 387, 388, 389, 390, 399, 400, 4586, 4587, 397, 398, 391, 392, 393, 394, 395, 396, 2183, 2184, 4580, 4585},
       "spline palette",
       [] {
         RegisterSplineToolPopup();
         return PaletteTexts(gSplinePalette);
       }},
      {{424, 425, 426, 427, 428, 429, 430, 431, 432, 433, 434, 435, 436, 437, 438}, "trim palette",
       [] {
         RegisterTrimToolPopup();
         return PaletteTexts(gTrimPalette);
       }},
      {{1335, 1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 4656, 4657}, "\"Solids:\" palette",
       [] { return SolidPaletteTexts(kSolidsGroup); }},
      {{1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1291, 2089,
        2090},
       "\"SolPrim:\" palette", [] { return SolidPaletteTexts(kSolidPrimitivesGroup); }},
      {{1292, 1293, 1294, 1295, 1296, 1297, 1298, 4396, 4687, 1316, 1317, 1318, 1319, 1301, 1302, 1299, 1300},
       "\"SolProf:\" palette", [] { return SolidPaletteTexts(kSolidProfilesGroup); }},
      {{1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1327, 1328, 4043, 4044, 3822, 5736},
       "\"SolFeat:\" palette", [] { return SolidPaletteTexts(kSolidFeaturesGroup); }},
      {{1320, 1147, 1155, 1150, 1156, 1153, 1157, 4450, 9181, 1323, 1324, 9182, 1326, 1333, 1334, 2059, 2060, 4039,
        4040, 4041, 4042},
       "\"SolMisc:\" palette", [] { return SolidPaletteTexts(kSolidUtilitiesGroup); }},
      {{4415, 2464, 4408, 3841, 4414, 3836, 4409, 3837, 4410, 3835, 4411, 4412, 4413, 1330, 4416, 3095, 3096, 3823,
        5737},
       "\"SolLocal:\" palette", [] { return SolidPaletteTexts(kSolidLocalGroup); }},
      {{1576, 4032, 4033, 1579, 1580, 4588, 4589, 1581, 1582, 4590, 4591}, "\"Surfaces:\" palette",
       [] { return SurfacePaletteTexts(kSurfacesGroup); }},
      {{5318, 1537, 1538, 3717, 3718, 3719, 3720, 3721, 3722, 3723, 3724}, "\"SurfPrim:\" palette",
       [] { return SurfacePaletteTexts(kSurfPrimGroup); }},
      {{1536, 1543, 1544, 4707, 4708, 1539, 1540, 1541, 1542, 1545, 1546, 1547, 1518, 1547, 1519, 1547, 1520, 1549,
        1550},
       "\"Surf:\" palette", [] { return SurfacePaletteTexts(kSurfGroup); }},
      {{4592, 1551, 1552, 1553, 1554, 1555, 1556, 1557, 1558, 4593, 4594}, "\"SurfFeature:\" palette",
       [] { return SurfacePaletteTexts(kSurfFeatureGroup); }},
      {{1559, 1560, 1561, 1562, 1563, 1564, 1565, 1566, 1567, 1568, 1569, 1570, 1571, 1572, 1573, 4815, 4816},
       "\"SurfUtls:\" palette", [] { return SurfacePaletteTexts(kSurfUtilsGroup); }},
      {{4498, 4499, 4500, 4501, 4502, 4503, 4504, 4505, 4506, 4507, 4508}, "\"SurfLocal:\" palette",
       [] { return SurfacePaletteTexts(kSurfLocalGroup); }},
      {{1247, 1248, 1249, 3066}, "field label and prompts of the draft tool", nullptr},
      {{1255, 1256, 1257, 1258, 1175, 1187}, "field labels, prompts and undo groups of the parting-line tool", nullptr},
      {{3071, 3072, 3073, 3075, 3076, 3077, 3078, 3079, 3069, 3070, 3074, 6301},
       "field label, prompts, undo groups and refusal of the deform tool", nullptr},
      {{3081, 3082, 3083}, "mode buttons of the deform tool",
       [] {
         SetupDeformStatusLine();
         return StatusHelp(3);
       }},
      {{4035, 4036, 5738, 5340, 4322, 5730, 2245}, "prompts, undo group, choice and field of the stretch tool",
       nullptr},
      {{5170, 5171, 5005}, "question before a uniform scale by three equal factors",
       [this] {
         const double kept[3] = {gScaleX, gScaleY, gScaleZ};
         gScaleX = gScaleY = gScaleZ = 2;
         ScaleAboutPointStep({0, 0, 0});
         gScaleX = kept[0], gScaleY = kept[1], gScaleZ = kept[2];
         return LastBoxSplitAt("\n");
       }},
      {{3817, 3816, 3820, 3834, 3813}, "default names of a hole, a boss, a pipe, a parting line and an extrusion",
       [] {
         std::vector<std::string> names;
         for (const std::uint8_t subtype : {212, 215, 217, 232, 4}) {
           SolidClass solid;
           solid.Header.SetSubType(subtype);
           char name[100] = {};
           names.push_back(solid.GetDefaultName(name, sizeof name, 0));
         }
         return names;
       }},
      {{3815, 4380, 3821, 3822, 3842, 5215, 3811, 3810, 3812, 3830, 3831, 3804, 3805, 3806, 3807, 3808, 3809, 3819, 3818,
        3826, 3828, 3827, 3833, 3839, 3840, 4396, 3843},
       "the other default names of solids", nullptr},
      {{1229, 1230, 1231, 1232, 5858, 5853, 5896}, "status fields of the hole tools",
       [] {
         SetupHoleStatusLine();
         return StatusHelp(7);
       }},
      {{1219, 5918, 5824, 5908, 1220, 1227, 5920, 5825, 5910, 1228, 1223, 5919, 5826, 5909, 1224},
       "hole tools: prompts by form", nullptr},
      {{1234, 5924, 5827, 5923, 5794, 3062, 3063, 3064}, "boss and hole directions: prompts and field", nullptr},
      {{1212, 1213, 5907, 1214, 1215, 1216, 1217, 4604, 4605}, "hole and boss picks: prompts and boxes", nullptr},
      {{1218, 5670, 1551, 1221, 1222, 1226, 1225, 1139, 1233}, "hole and boss fields of the data-entry bar", nullptr},
      {{1165, 1179, 1180, 1181, 1182, 5917, 5922}, "hole and boss undo groups", nullptr},
      {{3365}, "status field of the variable chamfer tools", nullptr},
      {{1195, 1196, 3109, 9101, 1194, 9303},
       "blend and chamfer by points: prompts, the refused point and Enter before any point", nullptr},
      {{1620, 70, 3472, 3730, 5198, 1629, 2972}, "Verify: prompt, length line and box, undo groups, distance dialog",
       nullptr},
      {{1621, 1622, 2524, 3467, 2764, 4066, 4065, 3469, 3470, 3471}, "Verify Area, Volume and Interference texts",
       nullptr},
      {{3218, 3219, 3220, 3221}, "tips of a tree control's rows", nullptr},
      {{3740, 3741, 3744, 3745, 3746, 3747, 3748, 3739, 6059}, "Model To Sheet: names, messages, progress and undo group",
       nullptr},
      {{1204, 5278, 1202, 5276, 1206, 5279}, "chamfer tools: prompts before and after a chamfer was made", nullptr},
      {{134, 135, 136, 150, 151, 152, 303, 154}, "line fields of the data-entry bar", nullptr},
      {{311, 309, 5726, 5727, 304}, "single and midpoint lines: prompts and the Ctrl hint", nullptr},
      {{312, 313, 310}, "connected lines: prompts and the tangent-arc hint", nullptr},
      {{314, 315}, "parallel lines: refusal and prompt", nullptr},
      {{373, 374, 376, 375, 371, 372}, "point-driven splines: prompts and undo groups", nullptr},
      {{4577, 4578, 4584, 3247, 3248, 4581, 4582, 4583}, "sketch: choices, prompts, undo group and boxes", nullptr},
      {{377, 378, 70, 1030, 379, 380, 3250, 3252, 3253}, "helix: fields, prompt, undo groups and box", nullptr},
      {{364, 366, 367, 368, 369, 4132, 362, 363, 370}, "Set Slope: method field, prompts and undo group", nullptr},
      {{4957, 4958}, "Bridge Curve: prompts", nullptr},
      {{415, 416, 417, 418, 419}, "Divide and Break Location: field, prompts and undo group", nullptr},
      {{420, 421, 422, 423, 5039}, "Join Curve: undo group, prompts, hint and box", nullptr},
      {{950, 951, 956, 957, 952, 954, 5459}, "Translate: undo groups and prompts", nullptr},
      {{5460, 981, 988, 982, 978, 985, 986, 987, 623, 1232, 992}, "Rotate: prompts, undo groups and fields", nullptr},
      {{5461, 970, 971, 975, 2051, 977, 2047, 2048, 2049, 2050}, "Scale: prompts, undo group and fields", nullptr},
      {{5462, 1003, 997, 995, 994, 999, 998, 996, 5172, 1002}, "Mirror: prompts, undo group, boxes and field", nullptr},
      {{5463, 958, 960, 961, 962, 963}, "Path copy: prompts, field and undo group", nullptr},
      {{898, 903, 5173, 696, 4225, 4226, 4227, 4228, 4229, 4230, 4231, 4232, 4449}, "Align: undo group, hint, field and prompts",
       nullptr},
      {{3033, 3034, 3035, 410, 411, 412, 409, 3256, 408}, "trim: prompts and Ctrl notes by mode", nullptr},
      {{413, 414, 401, 402, 403, 404, 405, 407}, "trim: boxes, questions and undo groups", nullptr},
      {{31}, "box of a face removal that leaves the solid open", nullptr},
      {{3257, 3258}, "trim's question whether to delete the whole curve", nullptr},
      {{381, 382, 3254, 3255}, "Remove Point: prompt, undo group, box of a curve with too few points", nullptr},
      {{383, 384, 385}, "Add Point: prompts and undo group", nullptr},
      {{2185, 2188}, "Elevate Curve: prompt and undo group", nullptr},
      {{4448, 740, 4579, 4580}, "Fair Spline: prompt, tolerance field, question and its title", nullptr},
      {{3251}, "hint of the left-handed helix", nullptr},
      {{5611}, "SAT export page",
       [] {
         return OptionsPageTexts(false, [](FilterPage* page) { return std::make_unique<zolSATFilterC>(page, 0); });
       }},
      {{3212}, "STEP import page",
       [] {
         return OptionsPageTexts(true, [](FilterPage* page) { return std::make_unique<zolSTEPFilterC>(page, 0); });
       }},
      {{4046, 3486, 3487, 3488, 3489, 3490}, "STL import page: frame and units",
       [] {
         return OptionsPageTexts(
             true, [](FilterPage* page) { return std::make_unique<zolSTLFilterC>(page, 0); },
             zolSTLFilterC::kUnitsList);
       }},
      {{3209, 3210, 3211}, "STL export page",
       [] {
         return OptionsPageTexts(false, [](FilterPage* page) { return std::make_unique<zolSTLFilterC>(page, 0); });
       }},
      {{776, 3206, 9028, 9029, 9030, 5751, 5750, 3203, 779, 778, 777}, "DWG export page: frames and versions",
       [] {
         return OptionsPageTexts(
             false, [](FilterPage* page) { return std::make_unique<zolDWGFilterC>(page, 0, "DWG"); },
             zolAutocadFilterC::kVersionList);
       }},
      {{3204, 3205}, "question before a DWG export that would lose objects", nullptr},
      {{3207, 3208, 5105}, "vector drawing import page",
       [] {
         return OptionsPageTexts(true,
                                 [](FilterPage* page) { return std::make_unique<zolAIFilterC>(page, 0, "*.AI"); });
       }},
      {{5464, 5465, 5540, 5541}, "duplicate tools: pick prompts", nullptr},
      {{5513, 5515, 5505, 965, 2052, 1458}, "duplicate tools: plane field help, hints and axis prompt", nullptr},
      {{966, 980, 5546, 5547}, "duplicate tools: undo groups", nullptr},
      {{1164, 1163, 1159}, "chamfer tools: undo groups", nullptr},
      {{4322, 236, 2754, 150, 151, 152}, "distance dialog: caption, frames without their unit, axis labels",
       [] {
         zolDistanceDeltasDlgC dialog(nullptr, 1, kDlgModal | kDlgNoOwner);
         const auto text = [](const auto* object) {
           const std::string shown = ShownText(object);
           return shown.substr(0, shown.find(" ("));
         };
         std::vector<std::string> out{text(&dialog)};
         for (const std::int32_t id : {zolDistanceDeltasDlgC::kDistanceGroup, zolDistanceDeltasDlgC::kDeltaGroup,
                                       zolDistanceDeltasDlgC::kXLabel, zolDistanceDeltasDlgC::kYLabel,
                                       zolDistanceDeltasDlgC::kZLabel})
           out.push_back(text(dialog.FindControlById(id)));
         return out;
       }},
      {{2524}, "caption of the Verify Area dialog", nullptr},
      {{2525, 2271, 2521, 2522, 2523}, "Verify XYZ: caption, frame of an unnamed point, axis labels",
       [] {
         Pt3D point{1, 2, 3};
         zolVerifyXYZDlgC dialog(&point, nullptr, 0, kDlgModal | kDlgNoOwner);
         std::vector<std::string> out{ShownText(&dialog)};
         // The frame of the point being entered is marked with a star.
         const std::string frame = ShownText(dialog.FindControlById(zolVerifyXYZDlgC::kGroup));
         out.push_back(frame.substr(0, frame.find('*')));
         // Each axis label sits just before its field.
         for (const std::int32_t id : {zolVerifyXYZDlgC::kX - 1, zolVerifyXYZDlgC::kY - 1, zolVerifyXYZDlgC::kZ - 1})
           out.push_back(ShownText(dialog.FindControlById(id)));
         return out;
       }},
      {{4646, 4647, 873, 2159, 5205, 2851, 5206}, "curvature settings: caption, labels, Apply and range help",
       [] {
         zolCurvatureOptsDlgC dialog(0, kDlgModal | kDlgNoOwner);
         std::vector<std::string> out{ShownText(&dialog),
                                      ShownText(dialog.FindControlById(zolCurvatureOptsDlgC::kSamplesLabel)),
                                      ShownText(dialog.FindControlById(zolCurvatureOptsDlgC::kScaleLabel)),
                                      ShownText(dialog.FindControlById(kIdApply))};
         // "<what> / <range>: <lowest> --> <highest>"
         for (const std::int32_t id : {zolCurvatureOptsDlgC::kSamples, zolCurvatureOptsDlgC::kScale}) {
           const zolControl* field = dialog.FindControlById(id);
           const std::string help = field && field->GetHelpText() ? field->GetHelpText() : "";
           const std::size_t slash = help.find(" / "), colon = help.find(": ");
           out.push_back(help.substr(0, slash));
           if (id == zolCurvatureOptsDlgC::kSamples && slash != std::string::npos && colon != std::string::npos)
             out.push_back(help.substr(slash + 3, colon - slash - 3));
         }
         return out;
       }},
      {{361, 365}, "Set Slope: direction pick and method field text", nullptr},
      {{866, 867, 812}, "question of a recent-files entry whose file is gone",
       [this] {
         PrefsMgr prefs;
         const std::string folder = zoltest::MakeTempFolder("recent");
         prefs.filePrefs.AddRecentFile(FileSpec(folder.c_str(), "gone.pn"));
         // The question goes to the program's message box, not to a window's.
         const FileDocumentHooks kept = FILE_DocumentHooks();
         FileDocumentHooks hooks = kept;
         hooks.ask = nullptr;
         FILE_SetDocumentHooks(hooks);
         DoFileMenu(kFirstRecentFileItem);
         FILE_SetDocumentHooks(kept);
         return LastBoxSplitAt("\n\n");
       }},
  };
  ASSERT_NE(gStatusLine, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> wording;
    for (const std::uint32_t id : c.ids) {
      wording.push_back(Wording(id));
      EXPECT_FALSE(wording.back().empty()) << "no wording at " << id;
    }
    if (c.run) {
      EXPECT_EQ(c.run(), wording);
    }
  }
}

TEST_F(ToolTextIdsTest, PalettesAndStatusFieldsShowThePicturesAtTheirIds) {
  ASSERT_NE(gStatusLine, nullptr);
  RegisterEllipseToolPopup();
  RegisterCurveUtilPopup();
  RegisterPointToolPopup();
  RegisterLineToolPopup();
  RegisterSplineToolPopup();
  RegisterTrimToolPopup();
  ChamferLoop().lastChamferSelect = 0;
  SetupChamferStatusLine();
  const std::vector<int> chamfers{static_cast<int>(gStatusLine->values[0]), static_cast<int>(gStatusLine->values[1])};
  BlendLoop().lastFilletSelect = 0;
  SetupBlendStatusLine();
  const std::vector<int> blends{static_cast<int>(gStatusLine->values[0]), static_cast<int>(gStatusLine->values[1])};
  SetupDeformStatusLine();
  const std::vector<int> deforms{static_cast<int>(gStatusLine->values[0]), static_cast<int>(gStatusLine->values[1]),
                                 static_cast<int>(gStatusLine->values[2])};
  SetupHoleStatusLine();
  const std::vector<int> holes{static_cast<int>(gStatusLine->values[0]), static_cast<int>(gStatusLine->values[1]),
                               static_cast<int>(gStatusLine->values[2])};
  const auto icons = [](const PopUpClass* palette) {
    std::vector<int> out;
    for (short i = 0; palette && i < palette->GetNumItems(); ++i) out.push_back(palette->GetIcon(i));
    return out;
  };
  struct Case {
    const char* what;
    std::vector<int> shown, ids;
  } const cases[] = {
      {"ellipse palette", icons(gEllipsePalette), {8000, 8001, 8002, 8003, 603, 604, 605}},
      {"curve utility palette", icons(gCurveUtilPalette), {1800, 212, 213, 1608, 215}},
      {"point palette", icons(gPointToolPopup), {147, 148, 149, 204}},
      {"line palette", icons(gLinePalette), {400, 127, 401, 402, 147}},
      {"spline palette", icons(gSplinePalette), {705, 706, 221, 294, 707, 701, 702, 703, 255, 293}},
      {"trim palette", icons(gTrimPalette), {207, 208, 209, 210, 211, 1601, 142}},
      {"chamfer categories", chamfers, {265, 266}},
      {"blend categories", blends, {133, 160}},
      {"hole forms", holes, {1071, 1070, 264}},
      {"deform modes", deforms, {750, 751, 752}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.shown, c.ids);
    for (const int id : c.ids) {
      EXPECT_NE(ToolPicture(id), plat::Bitmap{}) << "no picture at " << id;
    }
  }
  // The offset tool's two modes and the point tools' single-point choice.
  for (const int id : {1801, 256, 257}) {
    EXPECT_NE(ToolPicture(id), plat::Bitmap{}) << "no picture at " << id;
  }
}

}  // namespace
