#include "cad_entities/surfaces/SurfaceNurbs.h"

#include <fstream>
#include <string>

#include "cad_entities/core/EntKernelBody.h"
#include "kernel/NurbsSurface.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

constexpr int kPlaneKind = 1;

}  // namespace

short FaceToNurbData(const kern::Ref& face, NurbSurfData& record, bool normalise, UnitSquareMap* map) {
  kern::NurbsSurface form;
  if (face.IsNull() || !kern::NurbsOf(face, form).ok()) return 0;
  record = NurbSurfFromKernel(form);
  UnitSquareMap square;
  if (normalise) square = NormaliseNurbSurf(record, kern::FaceSurfaceKind(face) == kPlaneKind);
  if (map) *map = square;
  return 1;
}

short SurfaceEntityToNurbData(EntData* entity, NurbSurfData* record, const char* dumpPath) {
  if (!record && !dumpPath) return 0;
  kern::Body* body = entity ? GetAcisEntity(entity) : nullptr;
  if (!body) return 0;
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  if (faces.empty()) return 0;
  NurbSurfData read;
  if (!FaceToNurbData(faces.front(), read, false, nullptr)) return 0;
  if (dumpPath) {
    std::ofstream dump(dumpPath, std::ios::binary);
    if (dump) dump << NurbSurfDumpText(read);
  }
  if (record) *record = std::move(read);
  return 1;
}
