#pragma once
// Light entities into a render world (rurarivadev/zolRenderWorldLightExport.cpp).
#include <cstdint>

class LightClass;
class LightShaderInfo;
class zolRenderProps;
class zolRenderWorld;

// The kit light of the light entity, its intensity times the factor, into
// the world (the main world when none). 1 when the light was made; 0 for
// kinds that hand over nothing, an ambient light while the world's ambient
// light is off, an area light without faces and a refused light (logged).
std::int16_t RND2_ExportLight(LightClass* light, double factor, zolRenderWorld* world);
// Codes 1 to 5 as they are; any other code 1 (none).
std::uint32_t RND2_FallOffOfAttenuation(std::int16_t attenuation);
// The shadow-edge preset of the light's softness, then its scattering.
void RND2_ApplyShadowEdge(LightShaderInfo* info, const LightClass* light);
// A record of a light's visible shape: the entity colour, two-sided, no
// shadows cast or received.
void RND2_SetLightEmitterProps(zolRenderProps* props);
