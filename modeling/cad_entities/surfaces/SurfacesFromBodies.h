#pragma once
// Kernel surface entities made from loose sheet bodies.
#include <cstdint>
#include <memory>
#include <vector>

#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Body.h"

// The subtype of a surface cut from another by a trim.
constexpr std::uint8_t kTrimmedSurfaceSubType = 225;

// One kernel surface of the subtype per body, in order, each taking its
// body over. The surfaces are in no entity list: the caller appends those
// it keeps and frees the rest. The bodies list is emptied.
std::vector<std::unique_ptr<ASurfClass>> MakeSurfacesFromAcisEntities(std::vector<kern::BodyPtr>& bodies,
                                                                      std::uint8_t subType);
