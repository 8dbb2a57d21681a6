// Writes the seed corpus of the native model fuzz target with the program's
// own writer: the sample model, one entity of every kind the program writes
// with layers, a stored view, links (a group's among them) and a page setup,
// in both forms and in the save versions that put bodies into their records
// or into one kernel block (and, for kernel surfaces, give each of their
// record versions); full (not compact) files with a solid's and a kernel
// surface's facets in their records, as face lists or the older facet block,
// both marked as linked copies by an unequal scale, which the latest record
// versions keep;
// texts in each of their record versions; pictures in each of theirs;
// files whose variables block holds records, as other writers leave it;
// drawing views with their content, in each of their record versions;
// files whose entities use line patterns, so that their block holds
// records; and the files of earlier builds kept in the test corpus, whose
// records are of their earlier forms.
//   native_model_seeds <folder>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/document/FileSaveDispatcher.h"
#include "base/BmpStream.h"
#include "base/FileSpec.h"
#include "base/FileVersions.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/EquationRecord.h"
#include "cad_entities/misc/calculation/CalculationClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "base/LengthUnits.h"
#include "dimensions/DimenClass.h"
#include "dimensions/GDTDim.h"
#include "display/view/WindowData.h"
#include "drafting/EnvMapSettings.h"
#include "drafting/AttributeClass.h"
#include "drafting/AttributeLinks.h"
#include "display/view/View.h"
#include "drafting/HotButtonClass.h"
#include "drafting/LinePattern.h"
#include "drafting/PictClass.h"
#include "drafting/SoundClass.h"
#include "drafting/SymbolClass.h"
#include "drafting/TextClass.h"
#include "drafting/views/AuxViewClass.h"
#include "files/ModelSections.h"
#include "files/fuzz/FuzzDocument.h"
#include "files/tests/sample_model.h"
#include "preferences/PrefsMgr.h"
#include "rurarivadev/zolRenderDecal.h"
#include "test_paths.h"
#include "rurarivadev/zolRenderProps.h"

namespace {

constexpr short kBinaryType = 1;
constexpr short kTextType = 2;
constexpr short kWholeModel = -1;

// A construction surface (a cover of its profile) with its builder inputs,
// which the sample model does not hold.
bool AddConstructionSurface() {
  kern::BodyPtr block, sheet;
  if (!kern::Block(2, 2, 2, block).ok() || !kern::PieceBody(kern::Faces(*block).front(), sheet).ok()) return false;
  auto* cover = new ASurfClass;
  cover->IntParams = {3, 7};
  cover->Options = {1, 0, 4, 4};
  cover->XAxis = {0, 0, 1};
  cover->YAxis = {1, 2, 3};
  cover->RealParams = {0.5, 10, 0, 0, 0, 0, 1e-6};
  return sample_model::AddKernel(cover, std::move(sheet), 14);
}

// Planes of the older surface entity: a sized one that clips and caps,
// and a sketch plane with its sketch solid.
bool AddPlanes() {
  auto* plane = new SurfClass;
  plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
  const Pt3D origin{1, 1, 0.5};
  plane->AssignPoints(&origin, 1);
  plane->Normal = plane->BaseZ = {0, 0, 1};
  plane->AxisU = plane->BaseX = {1, 0, 0};
  plane->AxisV = plane->BaseY = {0, 1, 0};
  plane->ClipOn = 1;
  plane->SetCapColorMode(3, {200, 0, 200});
  plane->SetSizeMode(3);
  plane->SetOrientation(20, 40);
  auto* sketchPlane = new SurfClass;
  sketchPlane->Header.SetSubType(SurfClass::kSketchPlaneSubType);
  const Pt3D frame[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  sketchPlane->AssignPoints(frame, 3);
  sketchPlane->Normal = {0, 0, 1};
  auto* sketch = new SolidClass;
  sketch->Header.SubType = kSolidSubtypeSketchSolid;
  sketch->AssignPoints(frame, 1);
  sketch->data.sketch.offset = 0.5;
  sketch->data.sketch.supportFaceId = 3;
  sketch->data.sketch.supportFaceU = 0.25;
  sketch->data.sketch.layerIds = {1, 1, 1, 1};
  sketch->data.sketch.layerShown = {1, 0};
  LINK_AddLink(sketchPlane, sketch, LINK_SKETCH, 0, 1);
  return sample_model::Add(plane) && sample_model::Add(sketchPlane) && sample_model::Add(sketch);
}

// A group of two lines with its name, texts and transform, and a
// calculation with one text.
void AddGroupAndCalculation() {
  auto* group = new GroupClass;
  group->Header.SubType = GroupClass::kPlain;
  std::snprintf(group->GroupName, sizeof group->GroupName, "%s", "Frame");
  group->Text1 = "first";
  group->Text2 = "second";
  group->Value = 7;
  group->StoredXform.Translate(1, 2, 3);
  for (double x : {0.0, 1.0}) {
    LineClass* line = LineClass::ConstructFromTwoPoints({x, 0, 0}, {x + 1, 1, 0});
    gEntList->Append(line);
    group->AddMember(line);
  }
  group->Regenerate();
  gEntList->Append(group);
  gEntList->Append(new CalculationClass("abc", nullptr, "part"));
}

// A symbol definition of two lines, a one-point instance turned and
// mirrored and a two-point one, and a definition that holds an instance of
// itself, as a damaged file may.
void AddSymbols() {
  SymbolClass* definition = nullptr;
  if (!SymbolClass::NewDefinition(&definition, {1, 0, 0}, "Valve")) return;
  for (double x : {0.0, 1.0}) {
    LineClass* line = LineClass::ConstructFromTwoPoints({x, 0, 0}, {x + 1, 1, 0});
    gEntList->Append(line);
    line->Header.Member = 1;
    LINK_AddLink(line, definition, LINK_SYMBOL, 0, 3);
  }
  const Pt3D one{5, 5, 0};
  gEntList->Append(SymbolClass::NewInstance(definition, 1, &one, 1, {2, 2, 2}, {0, 0, 30}));
  const Pt3D two[2] = {{-5, 0, 0}, {-5, 3, 0}};
  gEntList->Append(SymbolClass::NewInstance(definition, 2, two, 0, {1, 1, 1}, {}));
  SymbolClass* loop = nullptr;
  if (!SymbolClass::NewDefinition(&loop, {0, 0, 0}, "Loop")) return;
  SymbolClass* self = SymbolClass::NewInstance(loop, 1, &one, 0, {1, 1, 1}, {});
  gEntList->Append(self);
  LINK_AddLink(self, loop, LINK_SYMBOL, 0, 3);
}

// Texts of every subtype: a plain one, a long box text and a turned one in
// the stroke font; each save version gives their records' own versions.
// Attribute sets on a line: a set from a template, a longer stored one, and
// a bill-of-materials table entity with its layout values.
void AddAttributeSets() {
  const Pt3D ends[2] = {{0, 5, 0}, {2, 5, 0}};
  auto* part = new LineClass(ends, 2);
  gEntList->Append(part);
  auto* set = new AttributeClass;
  set->SetSetName("Parts List");
  set->AddItem("Description", AttrType::kString);
  set->AddItem("Qty", AttrType::kQty);
  set->AddItem("Unit Weight", AttrType::kWeight);
  set->AddItem("Total", AttrType::kSum);
  set->SetItemText(0, "Bracket \xC3\x98 6");
  set->Item(2).Value = 0.25;
  gEntList->Append(set);
  LINK_AddLink(part, set, LINK_ATT_BOM, 0, 1);
  auto* stored = new AttributeClass;
  stored->SetSetName("Geometry");
  stored->SetCapacity(30);
  for (int i = 0; i < 24; ++i) stored->AppendItem({"Item " + std::to_string(i), static_cast<std::int16_t>(i % 18), i * 0.5, "x"});
  gEntList->Append(stored);
  LINK_AddLink(part, stored, LINK_ATT_BOM, 0, 1);
  auto* table = new AttributeClass;
  table->AssignFrom(*set);
  table->Header.SetSubType(AttributeClass::kSubtypeTable);
  for (double v : {0.0, 0.0, 0.0, 1.0, 1.0, 0.2, 2.1, 1.0}) table->AppendItem({"", AttrType::kString, v, ""});
  gEntList->Append(table);
  LINK_AddLink(part, table, LINK_ATT_BOM_TABLE, 0, 1);
}

void AddTexts() {
  gEntList->Append(new TextClass({0, 0, 0}, "Plain \xC3\x98 12 \xC2\xB1 0.1"));
  auto* box = new TextClass({1, 1, 0}, "A box");
  const Pt3D corners[2] = {{1, 1, 0}, {4, 3, 0}};
  box->AssignPoints(corners, 2);
  box->Header.SubType = TextClass::kBox;
  box->SetText(std::string(300, 'b') + "\\Pnext line");
  box->SetJustification(1);
  gEntList->Append(box);
  auto* turned = new TextClass({2, 0, 0}, "Turned\r\ntwo lines");
  turned->SetFontId(TextClass::kStrokeFontId);
  turned->SetAngle(30);
  turned->Own.XAxis = {1.5, 0, 0};
  gEntList->Append(turned);
}

// Sounds with and without a picture, and a hot button.
void AddSoundsAndHotButtons() {
  BmpPicture picture;
  picture.width = 2, picture.height = 2;
  picture.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const Pt3D points[2] = {{5, 5, 0}, {6, 6, 0}};
  auto* withPicture = new SoundClass(std::make_shared<const std::vector<std::uint8_t>>(EncodeBmp(picture)), 16);
  withPicture->AssignPoints(points, 2);
  withPicture->Own.SoundFile = FileSpec("/sounds/", "bell.wav");
  withPicture->Header.SubType = 1;
  gEntList->Append(withPicture);
  auto* without = new SoundClass(FileSpec("/sounds/", "horn.wav"));
  without->AssignPoints(points, 2);
  gEntList->Append(without);
  auto* button = new HotButtonClass({7, 7, 0});
  button->SetLabel("Top");
  button->Own.ActionFlags = HotButtonClass::kStandardView | HotButtonClass::kFitAll;
  gEntList->Append(button);
}

// A block solid that carries its facets, as a full file saves them.
bool AddFacetedSolid() {
  kern::BodyPtr block;
  if (!kern::Block(3, 2, 1, block).ok()) return false;
  auto* solid = new SolidClass;
  if (!sample_model::AddKernel(solid, std::move(block), 16)) return false;
  solid->NonUniformScale = 1;
  return solid->data.faceList.Ensure(solid) && solid->data.faceList.HasFaces();
}

// An offset constraint between the first two curves, with a feature
// reference, which the sample model does not hold.
bool AddConstraint() {
  auto* offset = new DCMClass(ConstraintCode::kOffset);
  offset->Value = 0.75;
  offset->KeyPointA = -1;
  offset->FeatureRefA = std::make_unique<FeatureRef>();
  offset->FeatureRefA->TopoId = 12;
  const Pt3D arrow[2] = {{0, 0, 0}, {0, 1, 0}};
  offset->AssignPoints(arrow, 2);
  int linked = 0;
  for (EntListElement* e = gEntList->Head(); e && linked < 2; e = e->Next())
    if (EntData* x = e->GetEnt(); x && GeometryClass(x) == 1) {
      LINK_AddLink(x, offset, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
      ++linked;
    }
  return sample_model::Add(offset) && linked == 2;
}

// Two variable records, the first driven by the sample model's first entity.
short WriteVariableRecords(ModelStream* stream, const ModelSectionWrite& c) {
  ModelWriteShort(stream, c.kind, 2);
  Equation record;
  record.name = "D1";
  record.expression = "Width/2";
  record.dimensionId = 1;
  record.kind = 1;
  record.code = 6;
  record.value = 1.25;
  WriteEquationRecord(stream, c.kind, record);
  record.name = "Width";
  record.expression.clear();
  record.dimensionId = 0;
  record.code = 5;
  return WriteEquationRecord(stream, c.kind, record) == kEquationRecordDone ? 1 : 0;
}

// A kernel surface that carries its facets, as a full file saves them.
bool AddFacetedSurface() {
  kern::BodyPtr block, sheet;
  if (!kern::Block(1, 3, 2, block).ok() || !kern::PieceBody(kern::Faces(*block).back(), sheet).ok()) return false;
  auto* surface = new ASurfClass;
  if (!sample_model::AddKernel(surface, std::move(sheet), ASURF_BODY)) return false;
  surface->NonUniformScale = 1;
  return surface->Facets.Ensure(surface) && surface->Facets.HasFaces();
}

}  // namespace

// Dimensions: a linear one with three texts, tolerances and an edge record,
// a split balloon, and a feature control frame, which only some file
// versions hold.
void AddDimensions() {
  auto* linear = new DimenClass;
  linear->Header.SetSubType(77);
  const Pt3D pts[3] = {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}};
  linear->AssignPoints(pts, 3);
  linear->Style.ToleranceType = 3;
  linear->Style.Unit = kUnitFeetInches;
  linear->SetText("2X # THRU");
  linear->EdgeId1 = 7;
  linear->EdgeRef1 = std::make_unique<FeatureRef>();
  gEntList->Append(linear);
  auto* balloon = new DimenClass;
  balloon->Header.SetSubType(90);
  balloon->AssignPoints(pts, 2);
  balloon->SetText("12|B");
  gEntList->Append(balloon);
  auto* frame = new GDTDim;
  frame->AssignPoints(pts, 2);
  GDTFrameData& f = *frame->FrameData;
  f.FrameKind = 2;
  f.Count = 2;
  f.FeatureSymbol = 1;
  f.Value = 0.5;
  f.Rows[0].Characteristic = 8;
  f.Rows[0].DiameterZone = 1;
  f.Rows[0].Tolerance = 0.01;
  f.Rows[0].Datums[0] = {2, {'A', 0, 0, 0}, {'B', 0, 0, 0}, 1, 3};
  f.Rows[1].Characteristic = 1;
  f.Rows[1].UnitBasis = {2, 1, 1};
  frame->SetItem(10, "0.01");
  gEntList->Append(frame);
}

namespace {

// A drawing view that writes one record version, so that every version the
// reader takes is in the corpus.
class ViewOfRecordVersion : public AuxViewClass {
 public:
  ViewOfRecordVersion(const ViewClass& camera, std::int16_t version)
      : AuxViewClass(camera, {-8, 6, 0}, {8, -6, 0}), version_(version) {}
  short SaveData(ModelStream* stream, short mode, short fileVersion) override {
    return SaveRecordVersion(stream, mode, fileVersion, version_);
  }

 private:
  std::int16_t version_;
};

// Views of records 1 to 7 framed side by side, each with two lines of
// content, one added while it was active, and a picture from record 4 on
// (a small one: each input's read takes the longer the more pixels its
// pictures hold).
void AddDrawingViews() {
  BmpPicture picture;
  picture.width = 3, picture.height = 2;
  picture.pixels = {0x285078, 0x285078, 0xFFFFFF, 0x000000, 0x285078, 0x285078};
  ViewClass camera;
  camera.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
  camera.name = "Top";
  for (std::int16_t version = 1; version <= 7; ++version) {
    auto* view = new ViewOfRecordVersion(camera, version);
    const double x = 20.0 * version;
    const Pt3D frame[2] = {{x, 9, 0}, {x + 8, 3, 0}};
    view->AssignPoints(frame, 2);
    view->Header.SetSubType(version == 7 ? AuxSubType::kSection : AuxSubType::kDrawing);
    view->data.Scale = 0.5;
    view->data.ShowLabel = 1;
    view->data.ShowScale = 1;
    view->data.Mode = static_cast<std::int16_t>(version == 3 ? 18 : 10);
    view->data.Pass2Mode = 17;
    view->data.Pass1Mode = 11;
    if (version >= 4) view->data.Image = new PictClass(&picture);
    view->SetName("View");
    gEntList->Append(view);
    for (double y : {-2.0, 2.0}) {
      LineClass* line = LineClass::ConstructFromTwoPoints({-5, y, 0}, {5, y, 0});
      line->Header.Owner = view->Header.EntityId;
      gEntList->Append(line);
      LINK_AddLink(view, line, y < 0 ? LINK_AUXVIEW_CHILD : LINK_AUXVIEW_VIEWDEPEND, 0, 1);
    }
  }
}

}  // namespace

// A line with a face material, a whole-entity material and decals, and the
// model's scene settings with a background, an environment, a sun and
// wireframe settings.
void AddRenderProps() {
  LineClass* line = LineClass::ConstructFromTwoPoints({0, 0, 0}, {3, 0, 0});
  gEntList->Append(line);
  for (bool whole : {true, false}) {
    auto* material = new zolRenderMaterial("");
    material->SetWholeEntity(whole ? 1 : 0);
    if (!whole) material->FaceIds() = {2, 5, 7};
    auto* record = new zolRenderProps(material);
    record->_Edited = 1;
    record->_BackDrop = 1;
    gEntList->Append(record);
    LINK_AddLink(line, record, LINK_RENDER_PROPS, 0, 1);
  }
  auto* model = new zolModelRenderProps;
  model->GetBackground(1);
  model->GetForeground(1);
  RenderParams* params = model->GetRenderParams();
  params->is_on = 1;
  params->type = kEnvMapFixedCube;
  for (int i = 0; i < kEnvMapImages; ++i) params->image[i] = "face" + std::to_string(i) + ".bmp";
  model->GetEnvironment();
  model->GetSunLightSettings()->is_on = 1;
  model->GetWireframeSettings()->_is_on = 1;
  gEntList->Append(model);
  // Decals on the line in each kind of payload: tile crop, shader wrap,
  // stencil mask and image logo; shader crop, factor mask and colour logo;
  // shader mask and logo.
  for (int kind = 0; kind < 3; ++kind) {
    auto* decal = new zolRenderDecal;
    const Pt3D points[2] = {{1, 0, 0}, {1, 0, -2}};
    decal->AssignPoints(points, 2);
    decal->_FaceId = 2 + kind;
    if (kind == 0) {
      decal->SetTile(0.1, 0.2);
      decal->SetWrapShader("uv");
      decal->SetStencilFile("stencil.bmp");
      decal->SetImageFile("logo.bmp");
    } else if (kind == 1) {
      decal->SetCropShader("plain");
      decal->SetWrapMode(zolRenderDecal::kWrapSpherical);
      decal->SetOpaqueness(0.4);
      decal->SetLogoColor(RGBColor{10, 20, 30});
    } else {
      decal->SetWrapMode(zolRenderDecal::kWrapCylindrical);
      decal->SetMaskShader("wrapped mask");
      decal->SetLogoShader("checker");
    }
    gEntList->Append(decal);
    LINK_AddLink(line, decal, LINK_RENDER_DECAL, 0, 1);
  }
}

// A line light holding its polyline as display points and an area light
// with faces and an outline, so that the shapes of the newer light records
// are read.
void AddLights() {
  auto* line = new LightClass(LightKind::kLine, 0.5);
  const Pt3D polyline[3] = {{0, 0, 30}, {10, 0, 30}, {10, 10, 30}};
  line->AssignDisplayPoints(polyline, kDispPolyline, 3);
  gEntList->Append(line);
  auto* area = new LightClass(LightKind::kArea, 0.8);
  area->Faces = std::make_unique<FaceListClass>();
  const std::size_t r = area->Faces->AppendFace(0, 3, 3, 1);
  for (const Pt3D& p : {Pt3D{0, 0, 40}, Pt3D{5, 0, 40}, Pt3D{0, 5, 40}}) {
    area->Faces->AddVertexAt(r, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    area->Faces->AddNormalAt(r, 0, 0, -1);
  }
  const int corners[4] = {0, 1, 2, -1};
  area->Faces->AddFacetAt(r, corners, corners);
  area->Block.AreaNormal = {0, 0, -1};
  area->EdgeCurves = std::make_unique<LightOutline>();
  auto edge = std::make_unique<EntData>();
  const Pt3D rim[2] = {{0, 0, 40}, {5, 0, 40}};
  edge->AssignDisplayPoints(rim, kDispPolyline, 2);
  area->EdgeCurves->push_back(std::move(edge));
  area->Block.ProjectorFile = "Beam.bmp";
  area->Block.EmissionFile = "Wide.ies";
  gEntList->Append(area);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: native_model_seeds <folder>\n", stderr);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.empty() || folder.back() != '/') folder += '/';
  FuzzDocument::StartProcess();
  FuzzDocument document;
  if (!sample_model::Build() || !AddConstructionSurface() || !AddPlanes() || !AddConstraint()) return 1;
  AddGroupAndCalculation();
  AddTexts();
  AddAttributeSets();
  AddSoundsAndHotButtons();
  AddDimensions();
  AddSymbols();
  // A drawing window's analysis settings and environment map go with
  // every model.
  WindowModelData window;
  WindowAnalysisSettings& analysis = window.GetDisplaySettings();
  for (int range = 0; range < WindowAnalysisSettings::kRangeCount; ++range) analysis.SetRange(range, -range, range + 1.5);
  analysis.SetCurvatureKind(2);
  if (analysis.EnvMap) {
    analysis.EnvMap->ShaderType = 0;
    analysis.EnvMap->FileNameStr = "Sky.bmp";
  }
  SetCurrentWindowData(&window);
  // A PDF page setup of three pages kept with the window, one page naming a
  // layer id above 0x7FFF.
  WindowPdfOptions& pdf = CurrentPdfOptions();
  pdf.pageSets = {ShortSet{1, 2}, ShortSet{}, ShortSet{3, static_cast<std::int16_t>(0x9000)}};
  PlacementRecord paper;
  paper.values[0] = 210;
  paper.values[1] = 297;
  paper.values[2] = 10;
  paper.flagA = true;
  paper.flagB = false;
  paper.number = 4;
  pdf.placements = {PlacementRecord{}, paper, paper};
  pdf.index = 2;
  int written = 0;
  for (short version : {kDefaultSaveVersion, std::int16_t{6}, std::int16_t{5}, std::int16_t{2}}) {
    FILE_SetSaveVersion(version);
    for (short type : {kBinaryType, kTextType}) {
      const std::string name = "v" + std::to_string(version) + (type == kTextType ? ".txt" : ".bin");
      if (FILE_SaveFile(FileSpec(folder.c_str(), name.c_str()), type, kWholeModel) == 1) ++written;
    }
  }
  PrefsMgr prefs;
  prefs.filePrefs.CompactFile = 0;
  if (!AddFacetedSolid() || !AddFacetedSurface()) return 1;
  for (short version : {kDefaultSaveVersion, std::int16_t{5}, std::int16_t{2}}) {
    FILE_SetSaveVersion(version);
    for (short type : {kBinaryType, kTextType}) {
      const std::string name = "full-v" + std::to_string(version) + (type == kTextType ? ".txt" : ".bin");
      if (FILE_SaveFile(FileSpec(folder.c_str(), name.c_str()), type, kWholeModel) == 1) ++written;
    }
  }
  // The picture record's other forms: its pixel buffer (save version 9) and,
  // with "NativeOnly" on, a PNG image without colour planes.
  for (bool nativeOnly : {false, true}) {
    prefs.filePrefs.NativeOnly = nativeOnly ? 1 : 0;
    FILE_SetSaveVersion(nativeOnly ? kDefaultSaveVersion : std::int16_t{9});
    for (short type : {kBinaryType, kTextType}) {
      const std::string name = std::string(nativeOnly ? "native-only" : "v9") + (type == kTextType ? ".txt" : ".bin");
      if (FILE_SaveFile(FileSpec(folder.c_str(), name.c_str()), type, kWholeModel) == 1) ++written;
    }
  }
  prefs.filePrefs.NativeOnly = 0;
  FILE_SetSaveVersion(kDefaultSaveVersion);
  const ModelSectionHandler variables = ModelGetSectionHandler(ModelSection::Variables);
  ModelSetSectionHandler(ModelSection::Variables, {WriteVariableRecords, variables.read});
  for (short type : {kBinaryType, kTextType}) {
    const char* name = type == kTextType ? "variables.txt" : "variables.bin";
    if (FILE_SaveFile(FileSpec(folder.c_str(), name), type, kWholeModel) == 1) ++written;
  }
  ModelResetSectionHandlers();
  // Equation dependencies, a name read by two equations among them.
  for (const auto& [key, value] : {std::pair{"Width", "D1"}, {"Height", "D1"}, {"Height", "Width"}})
    gVarList->Dependencies().Add(key, value);
  for (short type : {kBinaryType, kTextType}) {
    const char* name = type == kTextType ? "dependencies.txt" : "dependencies.bin";
    if (FILE_SaveFile(FileSpec(folder.c_str(), name), type, kWholeModel) == 1) ++written;
  }
  gVarList->Dependencies().Clear();
  const double dashes[] = {0.25, -0.125, 0, -0.125};
  for (const char* name : {"Dashed", "Dash dot", "Center", "Hidden"}) LinePattern::Add(name, "__ . __", 4, dashes);
  int pattern = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* x = e->GetEnt()) x->Header.Pen.Pattern = static_cast<std::uint8_t>(++pattern % 6);
  for (short type : {kBinaryType, kTextType}) {
    const char* name = type == kTextType ? "patterns.txt" : "patterns.bin";
    if (FILE_SaveFile(FileSpec(folder.c_str(), name), type, kWholeModel) == 1) ++written;
  }
  AddDrawingViews();
  for (short type : {kBinaryType, kTextType}) {
    const char* name = type == kTextType ? "views.txt" : "views.bin";
    if (FILE_SaveFile(FileSpec(folder.c_str(), name), type, kWholeModel) == 1) ++written;
  }
  // Render-property records in each of the versions the writer gives.
  AddRenderProps();
  for (short version : {kDefaultSaveVersion, std::int16_t{8}, std::int16_t{7}}) {
    FILE_SetSaveVersion(version);
    for (short type : {kBinaryType, kTextType}) {
      const std::string name = "render-v" + std::to_string(version) + (type == kTextType ? ".txt" : ".bin");
      if (FILE_SaveFile(FileSpec(folder.c_str(), name.c_str()), type, kWholeModel) == 1) ++written;
    }
  }
  // Light records of each version the writer gives (2, 3 and 6).
  AddLights();
  for (short version : {kDefaultSaveVersion, std::int16_t{5}, std::int16_t{2}}) {
    FILE_SetSaveVersion(version);
    for (short type : {kBinaryType, kTextType}) {
      const std::string name = "lights-v" + std::to_string(version) + (type == kTextType ? ".txt" : ".bin");
      if (FILE_SaveFile(FileSpec(folder.c_str(), name.c_str()), type, kWholeModel) == 1) ++written;
    }
  }
  FILE_SetSaveVersion(kDefaultSaveVersion);
  SetCurrentWindowData(nullptr);
  // The files earlier builds saved, whose records are of their earlier forms.
  int earlier = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ZOL_DATA_SOURCE_DIR "/../modeling/files/tests/corpus", ec))
    if (entry.is_regular_file() &&
        std::filesystem::copy_file(entry.path(), folder + "earlier-" + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing, ec))
      ++earlier;
  std::printf("%d seed models written to %s, %d of earlier builds\n", written, folder.c_str(), earlier);
  return written == 38 && earlier > 0 ? 0 : 1;
}
