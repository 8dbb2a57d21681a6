/*
 * Each convert method here checks an entity's values, brings its points to world coordinates where
 * they lie in an object plane, has EntApi or SymbolClass build the counterpart and applies the
 * drawing's properties to it. The result goes back to the caller unlisted; only the attribute
 * texts of a block reference enter the list during conversion. The shared DumperContext supplies
 * the database, the pens, the symbol definitions and the block being filled, and gathers the
 * counts of what was refused, cut or left out.
 */
#include "files/DxfShapeDumpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/MeshClass.h"
#include "drafting/EntApiSymbols.h"
#include "drafting/PolyClass.h"
#include "drafting/SymbolClass.h"
#include "base/TextEncoding.h"
#include "drafting/TextClass.h"
#include "files/DxfCurveDumpers.h"
#include "files/DxfProperties.h"
#include "files/dxf/DxfTextCodes.h"

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

Pt3D DxfShapeDumpersToPt(const OdGePoint3d& p) { return Pt3D(p.x, p.y, p.z); }

// The negated comparison makes a vector holding NaN count as zero too, since a NaN square sum is
// not greater than 0.
bool DxfShapeDumpersIsZero(const Pt3D& v) { return !(Pt3DDot(v, v) > 0); }

// The string cut to what a text entity holds, never inside a UTF-8
// sequence; what it loses is counted by the source's kind.
std::string Kept(std::string s, const OdDbEntity& source, DumperContext& context) {
  const std::size_t kept = Utf8CutLength(s, TextClass::kLongTextMax);
  if (kept < s.size()) {
    // Counted before the resize drops the tail, and in characters rather than bytes: a tail of one
    // three-byte character adds 1.
    context.losses.AddCutText(source.dxfName(), static_cast<long long>(Utf8CharacterCount(s.substr(kept))));
    s.resize(kept);
  }
  return s;
}

// String, style, height and turn of a text entity; regenerated. The codes
// go first: what is cut is what the text would have shown.
void FillText(TextClass* text, const OdDbEntity& source, std::string s, double height, double degrees,
              bool multiLine, DumperContext& context) {
  text->SetStyleBits(multiLine ? StripMTextCodes(s) : StripTextCodes(s));
  text->SetText(Kept(std::move(s), source, context));
  text->SetSize(height, true);
  text->SetAngle(static_cast<float>(degrees));
  if (multiLine) text->SetFontId(TextClass::kStrokeFontId);
  text->Header.SetSubType(TextClass::kFixed);
}

// Callers cast the result to TextClass without a check, so an entity of another class is deleted
// here and answered as null.
EntData* NewTextAt(const Pt3D& at) {
  EntData* made = nullptr;
  if (EntApi::NewText(&at, &made) != EntApi::kDone || !made) return nullptr;
  if (!dynamic_cast<TextClass*>(made)) {
    delete made;
    return nullptr;
  }
  return made;
}

// The symbol definition of a block name; names longer than a definition
// holds are matched by what it holds of them.
SymbolClass* DefinitionNamed(std::string name, zolList* target, const DumperContext& context) {
  if (name.size() >= static_cast<std::size_t>(SymbolClass::kNameSize))
    name.resize(static_cast<std::size_t>(SymbolClass::kNameSize) - 1);
  // Once the context holds definitions they alone decide: a name missing there gives null, and the
  // list is not searched as well.
  if (context.definitions.empty()) return dynamic_cast<SymbolClass*>(EntApi::FindSymbolDef(name.c_str(), target));
  const auto found = context.definitions.find(name);
  return found == context.definitions.end() ? nullptr : dynamic_cast<SymbolClass*>(found->second);
}

bool PointIsSound(const Pt3D& p) {
  return std::abs(p.x) < 1e100 && std::abs(p.y) < 1e100 && std::abs(p.z) < 1e100;
}

}  // namespace

// The position lies in the object plane of the normal, and a zero normal has no such plane, hence
// the refusal before anything is made. The rotation is passed on as degrees, unlike that of a
// multi-line text, which comes in radians.
EntData* ConvertTextEntity(const OdDbText& text, DumperContext& context, const std::string* shown) {
  const Pt3D normal = DxfShapeDumpersToPt(text.normal());
  if (!RealsAreSound(text) || DxfShapeDumpersIsZero(normal)) return RefuseEntity(text, context);
  EntData* made = NewTextAt(ObjectToWorld(normal, DxfShapeDumpersToPt(text.position())));
  if (!made) return RefuseEntity(text, context);
  FillText(static_cast<TextClass*>(made), text, shown ? *shown : text.textString(), text.height(), text.rotation(),
           false, context);
  ApplyEntityProperties(text, *context.database, made, &context.pens);
  made->Regenerate();
  return made;
}

// The layer is set after ConvertTextEntity because that call applies the attribute's own
// properties, and the layer name given here has to win. On false nothing was added to the list.
bool ConvertAttribute(zolList* target, const OdDbAttribute& attribute, const std::string& layer,
                      DumperContext& context) {
  if ((attribute.attributeFlags() & 1) != 0) return false;
  EntData* made = ConvertTextEntity(attribute, context);
  if (!made) return false;
  EntApi::SetLayerByName(made, layer.c_str(), 0);
  EntApi::AddToList(target, made);
  return true;
}

EntData* OdDbText_Dumper::convert(const OdDbEntity* entity, zolList*, DumperContext& context) const {
  return ConvertTextEntity(*OdDbSafeCast<OdDbText>(entity), context);
}

// A block's attribute definitions stand for the attributes of its
// references, which bring their own texts; outside a block one shows its tag.
EntData* OdDbAttributeDefinition_Dumper::convert(const OdDbEntity* entity, zolList*, DumperContext& context) const {
  const auto* definition = OdDbSafeCast<OdDbAttributeDefinition>(entity);
  // Null is no refusal here: a definition inside a block, or an invisible one, is passed over
  // without being counted.
  if (context.symbol || (definition->attributeFlags() & 1) != 0) return nullptr;
  const std::string tag = definition->text(2);
  return ConvertTextEntity(*definition, context, &tag);
}

namespace {

// A multi-line text of a width, upright in the drawing's plane: a box text
// that wraps at that width, its corner where the attachment puts it.
EntData* BoxTextOf(const OdDbMText& mtext, DumperContext& context) {
  const double height = mtext.textHeight(), width = mtext.width();
  // An attachment outside 1 to 9 is pulled to the nearest, 0 to 1 and 12 to 9, so that column and
  // row below stay within 0 to 2.
  const int attachment = std::clamp(mtext.attachment(), 1, 9);
  const Pt3D at = DxfShapeDumpersToPt(mtext.location());
  EntData* made = NewTextAt(at);
  if (!made) return RefuseEntity(mtext, context);
  auto* text = static_cast<TextClass*>(made);
  std::string s = mtext.contents();
  text->SetStyleBits(StripMTextCodes(s));
  text->SetText(Kept(std::move(s), mtext, context));
  text->SetSize(height, true);
  text->Header.SubType = TextClass::kBox;
  // Attachments run row by row from the top left: 6 gives column 2 and row 1, the middle of the
  // right side.
  const int column = (attachment - 1) % 3, row = (attachment - 1) / 3;
  text->SetJustification(static_cast<std::uint8_t>(column));
  // The box is as high as the lines it wraps into at the file's pitch.
  const Pt3D corners[2] = {at, at + Pt3D{width, 0, 0}};
  // This first box is flat and gives only the width; the height can follow only once the wrapped
  // lines are counted.
  text->AssignPoints(corners, 2);
  const double spacing = mtext.lineSpacingFactor() > 0 ? mtext.lineSpacingFactor() : 1.0;
  // A height of 0.3 with a spacing of 1 gives a pitch of 0.5, so four wrapped lines make a box 2
  // high.
  const double pitch = height * 5.0 / 3.0 * spacing;
  const double tall = pitch * static_cast<double>(text->WrappedLines(width).size());
  // Steps back from the attachment point to the top left corner. For attachment 5, width 10 and
  // tall 4, column and row are both 1, so the corner lies 5 to the left of the point and 2 above
  // it.
  const Pt3D topLeft = at - Pt3D{width * column / 2.0, -tall * row / 2.0, 0};
  const Pt3D box[2] = {topLeft, topLeft + Pt3D{width, -tall, 0}};
  text->AssignPoints(box, 2);
  ApplyEntityProperties(mtext, *context.database, made, &context.pens);
  made->Regenerate();
  return made;
}

}  // namespace

EntData* OdDbMText_Dumper::convert(const OdDbEntity* entity, zolList*, DumperContext& context) const {
  const auto* mtext = OdDbSafeCast<OdDbMText>(entity);
  if (!RealsAreSound(*mtext)) return RefuseEntity(*entity, context);
  const OdGePoint3d normal = mtext->normal();
  // A text that is turned, tilted, faces down or has no width cannot be a box and goes on to the
  // fixed text below.
  if (mtext->width() > 0 && mtext->textHeight() > 0 && mtext->rotation() == 0 && normal.x == 0 && normal.y == 0 &&
      normal.z > 0)
    return BoxTextOf(*mtext, context);
  const double height = mtext->textHeight();
  // The location is the top of the text, the program's anchor its bottom line.
  Pt3D at = DxfShapeDumpersToPt(mtext->location());
  at.y -= height;
  EntData* made = NewTextAt(at);
  if (!made) return RefuseEntity(*entity, context);
  FillText(static_cast<TextClass*>(made), *mtext, mtext->contents(), height, mtext->rotation() * kDegrees, true,
           context);
  ApplyEntityProperties(*entity, *context.database, made, &context.pens);
  made->Regenerate();
  return made;
}

// The refusals come before an instance exists or an attribute is listed, so a refused reference
// leaves nothing behind. The instance is returned unlisted, while its attribute texts go to the
// target list and, inside a block, to that block's symbol as well.
EntData* OdDbBlockReference_Dumper::convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const {
  const auto* insert = OdDbSafeCast<OdDbBlockReference>(entity);
  const Pt3D normal = DxfShapeDumpersToPt(insert->normal());
  OdGePoint3d s = insert->scaleFactors();
  if (!RealsAreSound(*insert) || DxfShapeDumpersIsZero(normal) || s.x == 0 || s.y == 0)
    return RefuseEntity(*entity, context);
  // Flat drawings often give no depth scale: the block keeps its depth.
  if (s.z == 0) s.z = 1;
  SymbolClass* definition = DefinitionNamed(insert->blockName(), target, context);
  if (!definition) {
    ++context.missingBlocks;
    NoteLeftOut(*entity, "it names a block the drawing does not define.", context);
    return nullptr;
  }
  // A block that holds a reference to itself, at any depth, draws forever.
  auto* filling = dynamic_cast<SymbolClass*>(context.symbol);
  // Outside a block filling is null and no cycle can arise. Inside one, the walk through the
  // definition runs only if MayCloseCycle says yes. While block A is being filled, a reference to
  // B is refused if B already contains A.
  if (filling && context.MayCloseCycle(filling, definition) && SymbolClass::DefinitionContains(definition, filling))
    return RefuseEntity(*entity, context);
  std::size_t attributes = 0;
  for (const auto& sub : insert->subEntities()) attributes += sub->isKindOf(OdDbAttribute::desc()) ? 1 : 0;
  if (attributes > kMostAttributes) return RefuseEntity(*entity, context);

  const ObjectFrame frame(normal);
  const Pt3D at = frame.ToWorld(DxfShapeDumpersToPt(insert->position()));
  // Sound input can still give an unsound point once it is multiplied out, so the result is tested
  // again.
  if (!PointIsSound(at)) return RefuseEntity(*entity, context);
  // The block's plane is the reference's object plane.
  const bool tilted = normal.x != 0 || normal.y != 0;
  const Pt3D xAxis = tilted ? frame.ToWorld(Pt3D(1, 0, 0)) : Pt3D(1, 0, 0);
  const Pt3D yAxis = tilted ? frame.ToWorld(Pt3D(0, 1, 0)) : Pt3D(0, normal.z < 0 ? -1 : 1, 0);
  SymbolClass* instance = SymbolClass::NewInstanceOnPlane(definition, at, Pt3D(s.x, s.y, s.z),
                                                          Pt3D(0, 0, insert->rotation()), xAxis, yAxis);
  if (!instance) return RefuseEntity(*entity, context);
  if (tilted) ++context.tiltedInserts;
  ApplyEntityProperties(*entity, *context.database, instance, &context.pens);
  // Regenerating the instance works its transform and box out; inside a
  // block, whose definitions may not be complete yet, the box waits until
  // they are (the import then works every box out once).
  if (context.symbol && !context.blockComponents.empty()) {
    instance->UpdateTransform();
    context.instancesInBlocks.push_back(instance);
  } else {
    instance->Regenerate();
  }
  for (const auto& sub : insert->subEntities()) {
    if (!sub->isKindOf(OdDbAttribute::desc())) continue;
    // The count taken before the call proves that the last entry is the new text; otherwise an
    // older entity could be added to the block.
    const int listed = target->Count();
    if (ConvertAttribute(target, static_cast<const OdDbAttribute&>(*sub), insert->layer(), context) &&
        context.symbol && target->Count() > listed)
      EntApi::AddToSymbol(context.symbol, static_cast<EntData*>(target->Get(target->Count() - 1)));
  }
  return instance;
}

namespace {

// A mesh of one face; a fourth corner on the third makes a triangle.
EntData* FaceOf(const Pt3D (&c)[4]) {
  // A triangle reaches NewFace with its first corner as the fourth, the same form in which the
  // mesh converter below passes triangles.
  const Pt3D fourth = Pt3DDistance(c[3], c[2]) < 0.0001 ? c[0] : c[3];
  EntData* made = nullptr;
  if (EntApi::NewFace(&c[0], &c[1], &c[2], &fourth, &made) != EntApi::kDone) return nullptr;
  return made;
}

// In the file's order the corners (0,0), (1,0), (0,1), (1,1) would cross like a bow tie; swapping
// the last two walks round the square.
EntData* FilledArea(const OdDbSolid& area, DumperContext& context, bool fill) {
  const Pt3D normal = DxfShapeDumpersToPt(area.normal());
  if (!RealsAreSound(area) || DxfShapeDumpersIsZero(normal)) return RefuseEntity(area, context);
  // The outline runs through the corners in the order 0, 1, 3, 2.
  const Pt3D points[4] = {ObjectToWorld(normal, DxfShapeDumpersToPt(area.getPointAt(0))),
                          ObjectToWorld(normal, DxfShapeDumpersToPt(area.getPointAt(1))),
                          ObjectToWorld(normal, DxfShapeDumpersToPt(area.getPointAt(3))),
                          ObjectToWorld(normal, DxfShapeDumpersToPt(area.getPointAt(2)))};
  EntData* made = nullptr;
  if (EntApi::NewPolygon(points, 4, &made) != EntApi::kDone || !made) return RefuseEntity(area, context);
  ApplyEntityProperties(area, *context.database, made, &context.pens);
  // The fill copies the pen's colour, so this must come after the properties have been applied.
  if (auto* polygon = dynamic_cast<PolyClass*>(made); polygon && fill)
    polygon->SetFillColor(made->Header.Pen.GetColor());
  return made;
}

}  // namespace

EntData* OdDbFace_Dumper::convert(const OdDbEntity* entity, zolList*, DumperContext& context) const {
  const auto* face = OdDbSafeCast<OdDbFace>(entity);
  if (!RealsAreSound(*face)) return RefuseEntity(*entity, context);
  const Pt3D corners[4] = {DxfShapeDumpersToPt(face->getVertexAt(0)), DxfShapeDumpersToPt(face->getVertexAt(1)),
                           DxfShapeDumpersToPt(face->getVertexAt(2)), DxfShapeDumpersToPt(face->getVertexAt(3))};
  EntData* made = FaceOf(corners);
  if (!made) return RefuseEntity(*entity, context);
  ApplyEntityProperties(*entity, *context.database, made, &context.pens);
  return made;
}

EntData* OdDbSolid_Dumper::convert(const OdDbEntity* entity, zolList*, DumperContext& context) const {
  return FilledArea(*OdDbSafeCast<OdDbSolid>(entity), context, true);
}

EntData* OdDbTrace_Dumper::convert(const OdDbEntity* entity, zolList*, DumperContext& context) const {
  return FilledArea(*OdDbSafeCast<OdDbTrace>(entity), context, false);
}

// One pass collects the vertices and builds the faces as their records come. A bad face is left
// out alone; the whole mesh is refused only when no face could be made.
EntData* OdDbPolyFaceMesh_Dumper::convert(const OdDbEntity* entity, zolList*, DumperContext& context) const {
  OdDbSafeCast<OdDbPolyFaceMesh>(entity);
  std::vector<Pt3D> vertices;
  std::unique_ptr<EntData> mesh;
  for (const auto& sub : entity->subEntities()) {
    if (!RealsAreSound(*sub)) {
      ++context.skippedFaces;
      NoteLeftOut(*sub, "its values make no sound geometry.", context);
      continue;
    }
    const long long flags = sub->integer(70);
    // The flags tell the records apart: 128 with 64, as in 192, is a vertex position, and 128
    // without 64 is a face. Records without 128 are passed over.
    if ((flags & 128) && (flags & 64)) {
      vertices.push_back(DxfShapeDumpersToPt(sub->point(10)));
      continue;
    }
    if (!(flags & 128)) continue;
    // 1-based indices of vertices read before the record; a fourth of 0
    // makes a triangle.
    Pt3D corners[4];
    bool sound = true;
    for (int k = 0; k < 4 && sound; ++k) {
      const long long stated = sub->integer(71 + k);
      // The sign only marks a hidden edge, so the magnitude names the vertex: -3 reads as 3 and
      // picks vertices[2]. Unsigned subtraction also holds for the lowest long long, which has no
      // positive counterpart.
      const unsigned long long index = stated < 0 ? 0ULL - static_cast<unsigned long long>(stated)
                                                  : static_cast<unsigned long long>(stated);
      if (index == 0 && k == 3) {
        corners[3] = corners[0];
      } else if (index == 0 || index > vertices.size()) {
        sound = false;
      } else {
        corners[k] = vertices[static_cast<std::size_t>(index - 1)];
      }
    }
    if (!sound) {
      ++context.skippedFaces;
      NoteLeftOut(*sub, "the face names no vertex read before it.", context);
      continue;
    }
    // The first face that can be made starts the mesh and later ones join it; while FaceOf fails,
    // the next face tries again. The cast relies on NewFace giving a MeshClass.
    if (mesh) {
      static_cast<MeshClass*>(mesh.get())->AddFacePts(corners[0], corners[1], corners[2], corners[3]);
    } else if (EntData* first = FaceOf(corners)) {
      mesh.reset(first);
    } else {
      ++context.skippedFaces;
      NoteLeftOut(*sub, "the face makes no sound geometry.", context);
    }
  }
  if (!mesh) return RefuseEntity(*entity, context);
  ApplyEntityProperties(*entity, *context.database, mesh.get(), &context.pens);
  mesh->Regenerate();
  return mesh.release();
}

EntData* OdDbPolygonMesh_Dumper::convert(const OdDbEntity* entity, zolList*, DumperContext& context) const {
  const auto* grid = OdDbSafeCast<OdDbPolygonMesh>(entity);
  const long long m = grid->mSize(), n = grid->nSize();
  // With both sides at most 32767 the product is at most 1,073,676,289, which fits the int that
  // NewMeshGrid takes.
  constexpr long long kMostSide = 32767;
  if (m < 2 || n < 2 || m > kMostSide || n > kMostSide) return RefuseEntity(*entity, context);
  std::vector<Pt3D> points;
  for (const auto& sub : entity->subEntities()) {
    if (!sub->isKindOf(OdDbVertex::desc())) continue;
    // A vertex is known only by its place in the grid, so leaving one out would shift those after
    // it; one bad vertex refuses the mesh.
    if (!RealsAreSound(*sub)) return RefuseEntity(*entity, context);
    points.push_back(DxfShapeDumpersToPt(sub->point(10)));
  }
  // A mesh shorter than its rows and columns is refused: its faces would
  // name vertices it does not have.
  if (static_cast<long long>(points.size()) < m * n) return RefuseEntity(*entity, context);
  points.resize(static_cast<std::size_t>(m * n));
  EntData* made = nullptr;
  if (EntApi::NewMeshGrid(points.data(), static_cast<int>(points.size()), static_cast<int>(m), static_cast<int>(n),
                          grid->isMClosed() ? 1 : 0, grid->isNClosed() ? 1 : 0, &made) != EntApi::kDone ||
      !made)
    return RefuseEntity(*entity, context);
  ApplyEntityProperties(*entity, *context.database, made, &context.pens);
  return made;
}
