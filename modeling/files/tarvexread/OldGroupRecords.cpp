#include "files/tarvexread/OldGroupRecords.h"

#include <cmath>
#include <memory>

#include "acis/SurfaceOps.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/curves/PlanarRegions.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidSplitFeatures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/NurbSurfData.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "cad_entities/surfaces/TrimmedSurfaces.h"
#include "drafting/EntApiSymbols.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/NestedReading.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldSurfaceRecord.h"
#include "math/Xform3D.h"

namespace tarvex {
namespace {

constexpr std::int16_t kClumpCode = 45;
constexpr std::int16_t kVolumeCode = 74;
constexpr std::uint8_t kOldGroupColor = 254;
constexpr std::uint8_t kRegionSubtype = 36;
constexpr std::uint8_t kHealedSubtype = 223;
constexpr std::int64_t kOldGroupRecordsSmallestRecord = 2;
constexpr double kOnEdge = 1e-6;

// The file's rows (column vectors, translation last) as the program's
// transform (row vectors, translation in the fourth row); false for values
// that are no numbers or a placement that flattens the group.
bool PlacementOf(const double rows[12], Xform3D& out) {
  for (int k = 0; k < 12; ++k)
    if (!std::isfinite(rows[k])) return false;
  out.SetIdentity();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) out.m[c][r] = rows[4 * r + c];
  return std::fabs(out.Determinant3()) > 1e-12;
}

void AddToImport(EntData* entity, zolList* bodies) {
  if (EntApi::AddToList(CurrentImport().targetList, entity) != EntApi::kDone) {
    delete entity;
    return;
  }
  if (bodies) bodies->Add(entity);
}

struct Box {
  Pt3D low, high;
  bool Holds(const Pt3D& p) const {
    return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z;
  }
};

// The edges' boxes, widened by a hundredth of their size against the
// chords of the display: a trim is tried only on the edges whose box holds
// its middle point.
class EdgeIndex {
 public:
  explicit EdgeIndex(zolList* edges) {
    for (int i = 0; edges && i < edges->Count(); ++i) {
      auto* edge = static_cast<EntData*>(edges->Get(i));
      if (!CurveClass::IsCurve(edge)) continue;
      Box box;
      if (!edge->GetOwnExtents(0, &box.low, &box.high)) continue;
      const Pt3D span = box.high - box.low;
      const double margin = 0.01 * std::fabs(span.x) + 0.01 * std::fabs(span.y) + 0.01 * std::fabs(span.z) + 1e-4;
      const Pt3D widen{margin, margin, margin};
      box.low = box.low - widen;
      box.high = box.high + widen;
      entries_.push_back({edge, box});
    }
  }
  EntData* Find(EntData* trim, EntData* surface) const {
    Pt3D middle;
    if (!SurfacePointOf(0.5, trim, surface, &middle)) return nullptr;
    for (const Entry& e : entries_)
      if (e.box.Holds(middle) && Matches(trim, e.edge, surface)) return e.edge;
    return nullptr;
  }
  static bool SurfacePointOf(double t, EntData* trim, EntData* surface, Pt3D* point) {
    Pt3D uv, tangent;
    return CurveClass::Evaluate(trim, t, 0, &uv, &tangent) &&
           EvaluateSurfaceEntity(surface, uv.x, uv.y, point, nullptr, 1);
  }
  static bool Matches(EntData* trim, EntData* edge, EntData* surface) {
    if (!TrimCurveOnEdge(0.5, trim, edge, surface)) return false;
    for (int k = 0; k < 10; ++k)
      if (!TrimCurveOnEdge(0.1 * k, trim, edge, surface)) return false;
    return true;
  }

 private:
  struct Entry {
    EntData* edge;
    Box box;
  };
  std::vector<Entry> entries_;
};


// A flat face: the planar region the edges enclose.
EntData* PlanarRegionOf(EntData* face, zolList* edges) {
  auto region = std::make_unique<ASurfClass>();
  CopyEntityData(face, region.get());
  region->Header.SetSubType(kRegionSubtype);
  if (CurveChain::Order(edges, region.get(), nullptr, 0) != 1 || !region->Body) return nullptr;
  return region.release();
}

// A curved face: its own surface within the edges (a cover of the edges
// would want them flat).
EntData* SurfaceWithinEdges(EntData* face, zolList* edges) {
  NurbSurfData data;
  if (SurfaceEntityToNurbData(face, &data, nullptr) != 1) return nullptr;
  EntData* made = nullptr;
  if (MakeTrimmedSurfaceViaIges(&data, nullptr, edges, &made, 0) != 1 || !made) {
    delete made;
    return nullptr;
  }
  CopyEntityData(face, made);
  made->Header.SetSubType(face->Header.SubType);
  return made;
}

// The edges the face's trims lie on, each once, into matched; false when a
// trim lies on none of them.
bool EdgesOfTrims(const EdgeIndex& index, EntData* face, zolList* trims, zolList* matched) {
  bool all = true;
  for (int i = 0; i < trims->Count(); ++i) {
    EntData* edge = index.Find(static_cast<EntData*>(trims->Get(i)), face);
    if (!edge) {
      all = false;
      continue;
    }
    bool present = false;
    for (int k = 0; k < matched->Count() && !present; ++k) present = matched->Get(k) == edge;
    if (!present) matched->Add(edge);
  }
  return all;
}

// The edges belong to the face they bound: hidden, and linked to it.
void BindEdges(zolList* edges, EntData* face) {
  for (int k = 0; k < edges->Count(); ++k) {
    auto* edge = static_cast<EntData*>(edges->Get(k));
    edge->Header.Shown = 0;
    LINK_AddLink(edge, face, LINK_PROFILE, 0, LinkFlag::kDependency);
  }
}

// The face bound by the edges its trims lie on; null when it cannot be
// bound by them (the trims then bound it).
EntData* BoundByEdges(EntData* face, zolList* matched) {
  EntData* made = IsPlanarSurfaceEntity(face) == 1 ? PlanarRegionOf(face, matched) : SurfaceWithinEdges(face, matched);
  if (made) KeepIsolines(face, made);
  return made;
}

// Whether the trims run only along the border of the surface's parameter
// square: the face is then its whole surface (a side closed round over a
// seam, whose edge the trims meet twice, gives no cover of its edges).
bool TrimsAreTheWholeSurface(EntData* face, zolList* trims) {
  NurbSurfData data;
  if (SurfaceEntityToNurbData(face, &data, nullptr) != 1) return false;
  const NurbSurfData full = data.WithFullKnots();
  if (!full.Problem().empty() || full.knotsU.empty() || full.knotsV.empty()) return false;
  const double u0 = full.knotsU[static_cast<std::size_t>(full.degreeU)], u1 = full.knotsU[static_cast<std::size_t>(full.countU)];
  const double v0 = full.knotsV[static_cast<std::size_t>(full.degreeV)], v1 = full.knotsV[static_cast<std::size_t>(full.countV)];
  const double tolerance = 1e-7 * (std::fabs(u1 - u0) + std::fabs(v1 - v0));
  if (!(u1 > u0) || !(v1 > v0)) return false;
  const auto near = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
  for (int i = 0; i < trims->Count(); ++i) {
    auto* trim = static_cast<EntData*>(trims->Get(i));
    for (int k = 0; k <= 10; ++k) {
      Pt3D uv, tangent;
      if (!CurveClass::Evaluate(trim, 0.1 * k, 0, &uv, &tangent)) return false;
      if (!near(uv.x, u0) && !near(uv.x, u1) && !near(uv.y, v0) && !near(uv.y, v1)) return false;
    }
  }
  return trims->Count() > 0;
}

// Whether the surface closes on itself in one direction: its first and
// last rows (or columns) of poles are the same points.
bool ClosedRound(EntData* face) {
  NurbSurfData data;
  if (SurfaceEntityToNurbData(face, &data, nullptr) != 1 || !data.Problem().empty() || data.countU < 2 ||
      data.countV < 2)
    return false;
  const auto pole = [&data](int i, int j) {
    return data.controlPoints[static_cast<std::size_t>(i) * static_cast<std::size_t>(data.countV) +
                              static_cast<std::size_t>(j)];
  };
  bool rows = true, columns = true;
  for (int j = 0; j < data.countV && rows; ++j) rows = Pt3DDistance(pole(0, j), pole(data.countU - 1, j)) < kOnEdge;
  for (int i = 0; i < data.countU && columns; ++i)
    columns = Pt3DDistance(pole(i, 0), pole(i, data.countV - 1)) < kOnEdge;
  return rows || columns;
}

}  // namespace

void ClumpRecord::Init(std::int16_t code, ClumpRecord& record) {
  record = ClumpRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

bool ClumpRecord::Exchange(ClumpRecord& record, OldFormatStream& stream) {
  const std::uint16_t version = ClassVersion(stream, kClumpCode, 3);
  if (GObjectHeader::Exchange(record.header, stream) < 0) return false;
  if (stream.Writing()) {
    std::int32_t count = record.memberCount;
    if (ExchangeFields(stream, "i", &count) < 0) return false;
    if (record.writeMembers) record.writeMembers(stream);
    return version < 2 || ExchangeFields(stream, "12d", record.matrix) >= 0;
  }
  if (version < 3) record.header.color = kOldGroupColor;
  ImportContext& context = CurrentImport();
  EntData* enclosing = context.parentGroup;
  EntData* group = nullptr;
  if (EntApi::NewGroup("Tarvex Group", &group) != EntApi::kDone) group = nullptr;
  context.parentGroup = group;
  std::int32_t count = 0;
  bool read = ExchangeFields(stream, "i", &count) >= 0 && count >= 0 &&
              count <= BytesLeft(stream) / kOldGroupRecordsSmallestRecord;
  if (read) {
    ++context.groupDepth;
    read = ReadRecordRun(stream, count);
    --context.groupDepth;
  }
  Xform3D placement;
  bool placed = false;
  if (read && version >= 2) {
    read = ExchangeFields(stream, "12d", record.matrix) >= 0 && !stream.endOfData;
    placed = read && PlacementOf(record.matrix, placement);
  }
  context.parentGroup = enclosing;
  if (!group) return read;
  if (placed)
    group->Transform(XformRequest{kXformAllPoints, placement});
  else
    group->Regenerate();
  ApplyGraphicAttributes(group, record.header);
  return read;
}

void VolumeRecord::Init(std::int16_t code, VolumeRecord& record) {
  record = VolumeRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

bool VolumeRecord::Exchange(VolumeRecord& record, OldFormatStream& stream) {
  ClassVersion(stream, kVolumeCode, 1);
  if (GObjectHeader::Exchange(record.header, stream) < 0 ||
      ExchangeFields(stream, "ii", &record.valueA, &record.valueB) < 0)
    return false;
  double dropped[12] = {};
  if (stream.Writing()) {
    auto count = static_cast<std::int32_t>(record.entries.size());
    if (ExchangeFields(stream, "i", &count) < 0) return false;
    for (auto& [edge, write] : record.entries) {
      std::int8_t flag = edge ? 1 : 0;
      ExchangeFields(stream, "b", &flag);
      if (write) write(stream);
    }
    return ExchangeFields(stream, "12d", dropped) >= 0;
  }
  record.cleared = 0;
  zolList edges, faces, bodies;
  TrimCollection trims;
  // The trim list of each face, in face order (null: untrimmed).
  std::vector<zolList*> faceTrims;
  bool read = true;
  {
    // A volume may sit inside a face, a trim or another volume.
    CollectingScope scope;
    ImportContext& context = scope.context;
    context.bodyList = &bodies;
    context.discardMode = 0;
    VolumeTrims() = &trims;
    std::int32_t count = 0;
    read = ExchangeFields(stream, "i", &count) >= 0 && count >= 0 &&
           count <= BytesLeft(stream) / kOldGroupRecordsSmallestRecord;
    for (std::int32_t e = 0; read && e < count; ++e) {
      std::int8_t edgeFlag = 0;
      if (ExchangeFields(stream, "b", &edgeFlag) < 0 || stream.endOfData) {
        read = false;
        break;
      }
      context.collectList = edgeFlag != 0 ? &edges : nullptr;
      context.surfaceList = edgeFlag != 0 ? nullptr : &faces;
      context.uniqueList = nullptr;
      const int facesBefore = faces.Count();
      const std::size_t trimsBefore = trims.Count();
      read = ReadRecordRun(stream, 1);
      // A face record that made no surface leaves its trims unused; one that
      // made several (a group of faces) shares none.
      for (int f = facesBefore; f < faces.Count(); ++f)
        faceTrims.push_back(faces.Count() - facesBefore == 1 && trims.Count() > trimsBefore ? trims.List(trimsBefore)
                                                                                             : nullptr);
    }
  }
  BuildVolume(&edges, &faces, faceTrims, &bodies);
  // The solid and the edges stand for the record: its model and tag say
  // which sheet views show them.
  const std::int32_t tagWord = CurrentImport().modelIndex * 65536 + record.header.tag;
  const bool heal = ImportSettings().autoHeal != 0;
  if (heal) HealVolume(&bodies, tagWord);
  trims.Clear();
  for (int i = 0; i < faces.Count(); ++i) delete static_cast<EntData*>(faces.Get(i));
  faces.Clear();
  for (int i = 0; i < edges.Count(); ++i) {
    auto* edge = static_cast<EntData*>(edges.Get(i));
    edge->TagId = tagWord;
    AddToImport(edge, nullptr);
  }
  edges.Clear();
  if (!heal) {
    EntData* group = nullptr;
    if (EntApi::NewGroup("Volume", &group) != EntApi::kDone) group = nullptr;
    if (group) {
      for (int i = 0; i < bodies.Count(); ++i) EntApi::LinkToParent(static_cast<EntData*>(bodies.Get(i)), group);
      zolList members;
      if (bodies.Count() > 0 && GroupClass::ForEachMember(group, &members))
        ApplyGraphicAttributes(group, record.header);
      else
        delete group;
    }
  }
  bodies.Clear();
  return read && ExchangeFields(stream, "12d", dropped) >= 0 && !stream.endOfData;
}

void BuildVolume(zolList* edges, zolList* faces, const std::vector<zolList*>& trims, zolList* bodies) {
  if (!faces) return;
  const EdgeIndex index(edges);
  for (int p = 0; p < faces->Count(); ++p) {
    auto* face = static_cast<EntData*>(faces->Get(p));
    if (!face || !face->Header.IsType(EntKind::kKernelSurface)) continue;
    zolList* faceTrims = static_cast<std::size_t>(p) < trims.size() ? trims[static_cast<std::size_t>(p)] : nullptr;
    zolList onEdges;
    if (faceTrims && faceTrims->Count() > 0) {
      if (EdgesOfTrims(index, face, faceTrims, &onEdges)) {
        if (EntData* bound = BoundByEdges(face, &onEdges)) {
          BindEdges(&onEdges, bound);
          AddToImport(bound, bodies);
          continue;
        }
      }
      // A side closed round over its seam that is its whole surface is
      // taken as it stands: curves fitted to its trims only come near its
      // border, and its seam would part in two loose edges.
      const bool whole = TrimsAreTheWholeSurface(face, faceTrims);
      EntData* trimmed = nullptr;
      if (!(whole && ClosedRound(face)) && MakeTrimmedSurface(face, faceTrims, &trimmed) && trimmed) {
        KeepIsolines(face, trimmed);
        AddToImport(trimmed, bodies);
        continue;
      }
      if (!whole) continue;
    }
    Xform3D identity;
    identity.SetIdentity();
    if (EntData* copy = face->Copy(identity)) {
      // The edges its trims run along (a cylinder's circles and seam) are
      // its own: the seam, which no other face takes, would else stay a
      // loose curve beside the body.
      BindEdges(&onEdges, copy);
      AddToImport(copy, bodies);
    }
  }
}

EntData* FindMatchingEdge(zolList* edges, EntData* trim, EntData* surface) {
  for (int i = 0; edges && i < edges->Count(); ++i) {
    auto* edge = static_cast<EntData*>(edges->Get(i));
    if (EdgeIndex::Matches(trim, edge, surface)) return edge;
  }
  return nullptr;
}

bool TrimCurveOnEdge(double t, EntData* trim, EntData* edge, EntData* surface) {
  auto* curve = dynamic_cast<CurveClass*>(edge);
  Pt3D onSurface, onEdge;
  if (!curve || !EdgeIndex::SurfacePointOf(t, trim, surface, &onSurface)) return false;
  double param = 0;
  curve->ClosestPoint(0, onSurface, &onEdge, nullptr, &param);
  return std::fabs(onSurface.x - onEdge.x) < kOnEdge && std::fabs(onSurface.y - onEdge.y) < kOnEdge &&
         std::fabs(onSurface.z - onEdge.z) < kOnEdge;
}

bool HealVolume(zolList* bodies, std::int32_t tagWord) {
  if (!bodies || bodies->Count() == 0) return false;
  std::vector<EntData*> inputs;
  for (int i = 0; i < bodies->Count(); ++i) inputs.push_back(static_cast<EntData*>(bodies->Get(i)));
  auto solid = std::make_unique<SolidClass>();
  solid->Header.SetSubType(kHealedSubtype);
  SolidData& d = solid->data;
  d.params[0] = 0.1;
  d.params[1] = 1.0;
  d.params[2] = 0.1;
  const double second = d.params[1] != 0 ? d.params[2] : 3 * d.params[0];
  if (HealEntityBody(inputs, solid.get(), d.S4, 0, 0, 1, d.S1, d.params[0], second) != 1 ||
      !GetAcisEntity(solid.get()))
    return false;
  EntData* made = solid.release();
  EntApi::SetColor(made, inputs.front()->GetColor());
  made->Header.LayerId = inputs.front()->Header.LayerId;
  for (EntData* body : inputs) {
    body->Header.Shown = 0;
    LINK_AddLink(body, made, LINK_SOLID_SURFACE, 0, LinkFlag::kDependency);
  }
  made->TagId = tagWord;
  AddToImport(made, nullptr);
  return true;
}

}  // namespace tarvex
