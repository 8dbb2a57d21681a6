// Fuzz target of the drawing database: each input is read as a DXF file's
// text; what is read is walked as the import walks it (tables, blocks,
// entities with their values and sub-entities, explodes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/dxf/DxfTextCodes.h"
#include "files/dxf/OdDbDatabase.h"

namespace {

// The geometry the curve converters read.
std::size_t Curve(const OdDbEntity& entity) {
  std::size_t n = 0;
  if (entity.isKindOf(OdDbSpline::desc())) {
    const OdDbSplineData d = static_cast<const OdDbSpline&>(entity).getNurbsData();
    n += d.knots.size() + d.weights.size() + d.controlPoints.size() + d.fitPoints.size();
  } else if (entity.isKindOf(OdDbPolyline::desc())) {
    const auto& polyline = static_cast<const OdDbPolyline&>(entity);
    n += polyline.vertices().size() + static_cast<std::size_t>(polyline.hasWidth());
  } else if (entity.isKindOf(OdDb2dPolyline::desc()) || entity.isKindOf(OdDb3dPolyline::desc())) {
    n += OdDbVerticesOf(entity).size();
  } else if (entity.isKindOf(OdDbArc::desc())) {
    n += static_cast<std::size_t>(static_cast<const OdDbArc&>(entity).endAngle() > 0);
  }
  return n;
}

// What the text, reference, face and mesh converters read.
std::size_t Shape(const OdDbEntity& entity) {
  std::size_t n = 0;
  std::string s;
  if (entity.isKindOf(OdDbText::desc())) {
    s = static_cast<const OdDbText&>(entity).textString();
  } else if (entity.isKindOf(OdDbMText::desc())) {
    const auto& mtext = static_cast<const OdDbMText&>(entity);
    s = mtext.contents();
    StripLeadingFormatCode(s);
    n += static_cast<std::size_t>(mtext.rotation() > 0);
  } else if (entity.isKindOf(OdDbBlockReference::desc())) {
    const auto& insert = static_cast<const OdDbBlockReference&>(entity);
    n += insert.blockName().size() + static_cast<std::size_t>(insert.scaleFactors().x > 0);
  } else if (entity.isKindOf(OdDbFace::desc())) {
    n += static_cast<std::size_t>(static_cast<const OdDbFace&>(entity).getVertexAt(3).x > 0);
  } else if (entity.isKindOf(OdDbSolid::desc())) {
    n += static_cast<std::size_t>(static_cast<const OdDbSolid&>(entity).getPointAt(3).y > 0);
  } else if (entity.isKindOf(OdDbPolygonMesh::desc())) {
    const auto& mesh = static_cast<const OdDbPolygonMesh&>(entity);
    n += static_cast<std::size_t>(mesh.mSize() > 0 && mesh.nSize() > 0);
    n += static_cast<std::size_t>(mesh.isNClosed());
  } else if (entity.isKindOf(OdDbPolyFaceMesh::desc())) {
    for (const auto& sub : entity.subEntities())
      for (int code = 71; code <= 74; ++code) n += static_cast<std::size_t>(sub->integer(code) != 0);
  }
  if (!s.empty()) n += StripTextCodes(s) + s.size();
  return n;
}

std::size_t Walk(const OdDbDatabase& db, const OdDbEntity& entity) {
  std::size_t n = entity.values().size() + entity.layer().size() + entity.linetype().size();
  n += static_cast<std::size_t>(entity.color().red());
  for (const auto& sub : entity.subEntities()) n += Walk(db, *sub);
  std::vector<std::unique_ptr<OdDbEntity>> pieces;
  if (entity.explode(db, pieces))
    for (const auto& piece : pieces) n += Curve(*piece) + piece->values().size();
  return n + Curve(entity) + Shape(entity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto db = OdDbDatabase::readText(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t n = static_cast<std::size_t>(db->getINSUNITS() & 0xFF);
    for (const auto& lt : db->linetypes())
      for (int i = 0; i < lt->numDashes(); ++i) n += static_cast<std::size_t>(lt->dashLengthAt(i) != 0) + lt->textAt(i).size();
    for (const auto& layer : db->layers()) n += layer->linetypeName().size() + static_cast<std::size_t>(layer->isOff());
    for (const auto& block : db->blocks())
      for (const auto& entity : block->entities()) n += Walk(*db, *entity);
    if (n == 0xFFFFFFFF) __builtin_trap();
  } catch (const OdError&) {
  }
  return 0;
}
