#include "cad_entities/surfaces/SurfacesFromBodies.h"

#include "acis/AcisBinding.h"

std::vector<std::unique_ptr<ASurfClass>> MakeSurfacesFromAcisEntities(std::vector<kern::BodyPtr>& bodies,
                                                                      std::uint8_t subType) {
  std::vector<std::unique_ptr<ASurfClass>> out;
  for (kern::BodyPtr& body : bodies) {
    if (!body) continue;
    auto surface = std::make_unique<ASurfClass>();
    surface->Header.SetSubType(subType);
    if (!ReplaceAcisEntity(surface.get(), body.release(), 0)) continue;
    out.push_back(std::move(surface));
  }
  bodies.clear();
  return out;
}
