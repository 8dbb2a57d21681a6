/*
 * Turns loose faces into solids: mesh triangles and the faces of entities become sheet bodies, a
 * list of bodies is sewn into one closed solid bound to a target entity, and the open edges of a
 * body can be taken out as bodies of their own. The list that SheetsFromEntities fills has the
 * form StitchBodies takes. Sheets and edges are appended to the caller's lists, and those added
 * before a failure stay there.
 */
#include "acis/AcisStitch.h"

#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/FaceEvaluation.h"
#include "acis/KernelPoints.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/MeshClass.h"
#include "kernel/Attributes.h"
#include "kernel/FacetBodies.h"
#include "kernel/Stitch.h"
#include "kernel/OpenEdges.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"

namespace {

constexpr std::size_t kMostStitchBodies = 490;
constexpr double kLeastStitchVolume = 1e-7;

bool ValidCorner(int index, std::int32_t count) { return index >= 0 && index < count; }

// The triangles of one mesh added as sheets; false when a face names a
// corner the mesh does not have or a triangle cannot be made.
bool AddMeshTriangles(MeshClass* mesh, std::vector<kern::BodyPtr>& triangles) {
  const MeshData& d = mesh->Data;
  // The stored count and the array's length may differ, so the smaller one bounds the indexes used
  // below.
  const std::int32_t vertices = std::min<std::int32_t>(d.NumVertices, static_cast<std::int32_t>(d.Vertices.size()));
  const std::int32_t faces = std::min<std::int32_t>(d.NumFaces, static_cast<std::int32_t>(d.Faces.size()));
  for (std::int32_t f = 0; f < faces; ++f) {
    const MeshFace& face = d.Faces[static_cast<std::size_t>(f)];
    // A fourth corner of -1 marks a triangle. A quad is cut along the diagonal between corners 2
    // and 0 into (0, 1, 2) and (2, 3, 0), which run round in the same sense.
    const bool quad = face.vertex[3] != -1;
    for (int k = 0; k < (quad ? 4 : 3); ++k)
      if (!ValidCorner(face.vertex[k], vertices)) return false;
    auto corner = [&](int k) { return ToKernelPt(d.Vertices[static_cast<std::size_t>(face.vertex[k])]); };
    std::vector<std::vector<kern::Pt>> parts{{corner(0), corner(1), corner(2)}};
    if (quad) parts.push_back({corner(2), corner(3), corner(0)});
    for (const auto& part : parts) {
      kern::BodyPtr sheet;
      if (!kern::PolygonSheet(part, sheet).ok()) return false;
      triangles.push_back(std::move(sheet));
    }
  }
  return true;
}

}  // namespace

short StitchBodies(const std::vector<kern::BodyPtr>& bodies, EntData* target) {
  if (!target || bodies.empty() || bodies.size() > kMostStitchBodies) return 0;
  if (AcisInterrupted()) return kStitchInterrupted;
  std::vector<const kern::Body*> parts;
  for (const kern::BodyPtr& body : bodies) {
    if (!body) return 0;
    parts.push_back(body.get());
  }
  kern::BodyPtr joined;
  const kern::Outcome healed = kern::Stitch(parts, kStitchTolerance, joined);
  if (AcisInterrupted(healed)) return kStitchInterrupted;
  // The result must be one lump without open edges; two separate closed boxes, for instance, make
  // two lumps and give 0.
  if (!healed.ok() || !joined || kern::Lumps(*joined).size() != 1 || !kern::IsClosed(*joined)) return 0;
  double volume = 0;
  // The negated comparison also refuses a volume that is not a number, which a plain "less or
  // equal" test would let through.
  if (!GetAcisBodyVolume(joined.get(), &volume) || !(std::fabs(volume) > kLeastStitchVolume)) return 0;
  // A negative volume means the faces point inward, so the body is reversed before it is bound.
  if (volume < 0 && !ReverseAcisBody(joined.get())) return 0;
  // Gives the solid up to the entity. Every check stands before this line because the target
  // changes here.
  ReplaceAcisEntity(target, joined.release(), 0);
  return 1;
}

short SheetsFromEntities(const std::vector<EntData*>& inputs, std::vector<kern::BodyPtr>& sheets,
                         std::int16_t reverseOrder, std::int16_t keepSides) {
  if (inputs.empty()) return 0;
  bool made = false;
  std::vector<kern::BodyPtr> triangles;
  for (EntData* input : inputs) {
    if (!input || !input->Header.IsType(EntKind::kMesh)) continue;
    if (!AddMeshTriangles(static_cast<MeshClass*>(input), triangles)) return 0;
    if (AcisInterrupted()) return 0;
  }
  if (!triangles.empty()) {
    std::vector<const kern::Body*> all;
    for (const kern::BodyPtr& t : triangles) all.push_back(t.get());
    kern::BodyPtr meshBody;
    if (!kern::GatherFaces(all, meshBody).ok()) return 0;
    sheets.push_back(std::move(meshBody));
    made = true;
  }
  const std::size_t count = inputs.size();
  for (std::size_t n = 0; n < count; ++n) {
    // Counts down without a negative index: of three inputs, n = 0 takes index 2 and n = 2 takes
    // index 0. The mesh body is already in the list, so reversing does not move it.
    EntData* input = inputs[reverseOrder ? count - 1 - n : n];
    if (!input || input->Header.IsType(EntKind::kMesh)) continue;
    kern::Body* body = GetAcisEntity(input);
    if (!body) continue;
    for (const kern::Ref& face : kern::Faces(*body)) {
      kern::BodyPtr sheet;
      if (!kern::PieceBody(face, sheet).ok()) return 0;
      const int sides = keepSides ? 1 : 2;
      for (const kern::Ref& own : kern::Faces(*sheet)) kern::SetSides(own, sides);
      sheets.push_back(std::move(sheet));
      made = true;
    }
  }
  return made ? 1 : 0;
}

short FreeEdgeBodies(kern::Body* body, std::vector<kern::BodyPtr>& edges) {
  if (!body) return 0;
  for (const kern::Ref& edge : kern::FreeEdges(*body)) {
    kern::BodyPtr piece;
    if (!kern::PieceBody(edge, piece).ok()) return 0;
    edges.push_back(std::move(piece));
  }
  return 1;
}
