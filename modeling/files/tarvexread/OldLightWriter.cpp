// Lights written as light records, their kind as the older light type.
#include <cmath>

#include "cad_entities/core/LightClass.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldPlacedRecords.h"
#include "files/tarvexread/OldRecordWriters.h"

namespace tarvex {
namespace {

constexpr std::int16_t kLightCode = 73;

}  // namespace

// Inverts LightKindOfOldType by trying the types in order and taking the first that gives the
// kind: kind 4 gives 0, kind 0 gives 2, and a kind none of them gives, such as 3, gives -1.
int OldTypeOfLightKind(int kind) {
  for (int type = 0; type <= 3; ++type)
    if (LightKindOfOldType(type) == kind) return type;
  return -1;
}

bool PlanLightRecord(EntData* entity, RecordPlan& plan) {
  auto* light = dynamic_cast<LightClass*>(entity);
  if (!light || light->GetNumDefPoints() < 1) return false;
  const int type = OldTypeOfLightKind(light->Kind());
  // Refused before anything is pushed, so a false return leaves the plan as it was.
  if (type < 0 || !std::isfinite(light->Block.Intensity)) return false;
  const Pt3D position = *light->AccessPts(0);
  const Pt3D target = light->GetNumDefPoints() > 1 ? *light->AccessPts(1) : position;
  const RGBColor colour = light->GetColor();
  const double intensity = light->Block.Intensity;
  const RecordHead head = FillRecordHead(entity);
  // The writer runs after planning, so it holds copies of what it needs and does not go back to
  // the entity.
  plan.push_back([=](OldFormatStream& stream) {
    LightRecord record;
    LightRecord::Init(kLightCode, record);
    head.ApplyTo(record.header);
    record.lightType = static_cast<std::int8_t>(type);
    record.intensity = intensity;
    // Channels of 0 to 255 become 0 to 1: 51 is written as 0.2.
    record.colour[0] = colour.r / 255.0;
    record.colour[1] = colour.g / 255.0;
    record.colour[2] = colour.b / 255.0;
    record.position[0] = position.x;
    record.position[1] = position.y;
    record.position[2] = position.z;
    record.target = target;
    return PutRecordBlock(stream, kLightCode, record);
  });
  return true;
}

}  // namespace tarvex
