#pragma once
// The render kit's operations as the render library calls them. Handles are
// opaque; each kind has its own registry, so a null or stale handle is
// refused with a failure code. Results are 0 on success unless told
// otherwise, and nothing is thrown.
#include <cstdint>

#include "renderkit/LiValue.h"

struct LiMaterialTag;
struct LiPrototypeTag;
struct LiArgumentTag;
struct LiParameterTag;
struct LiShaderReferenceTag;
struct LiImageTag;
struct LiEnvironmentTag;
struct LiTimeDateTag;
struct LiSkyTypeTag;
using LiMaterial = LiMaterialTag*;
using LiPrototype = LiPrototypeTag*;
using LiArgument = LiArgumentTag*;
using LiParameter = LiParameterTag*;
using LiShaderReference = LiShaderReferenceTag*;
using LiImage = LiImageTag*;
using LiEnvironment = LiEnvironmentTag*;
using LiTimeDate = LiTimeDateTag*;
using LiSkyType = LiSkyTypeTag*;

// Shaders. A shader set as another's SHADER argument belongs to that
// shader's network from then on: it is copied and destroyed with it, and
// cannot be destroyed alone or set into a second place.
LiShader LiShaderCreate(std::int32_t classCode, const char* prototypeName);
LiShader LiShaderCopy(LiShader shader);
LiStatus LiShaderDestroy(LiShader shader);
LiStatus LiShaderSetArg(LiShader shader, const char* argName, const LiValue* value);
// Texts and the name lists answered stay valid until the shader changes.
LiStatus LiShaderGetArg(LiShader shader, const char* argName, LiValue* value);
LiStatus LiShaderEnquire(LiShader shader, std::int32_t* classCode, const char** prototypeName,
                         std::int32_t* argCount, const char* const** argNames);
LiStatus LiShaderGetPrototypes(std::int32_t classCode, std::int32_t* count, const char* const** names);
LiStatus LiShaderParameterEnquire(LiShader shader, const char* argName, std::int32_t query, LiValue* answer);
LiPrototype LiShaderPrototypeFindFromName(std::int32_t classCode, const char* name);
LiArgument LiShaderArgFindFromName(LiPrototype prototype, const char* name);
LiStatus LiParameterEnquire(LiArgument argument, std::int32_t query, LiValue* answer);
LiStatus LiParamConstraintEnquire(LiParameter parameter, std::int32_t query, LiValue* answer);

// Materials hold shaders by reference, one per class 1 to 4; a shader
// destroyed since reads back as none.
LiMaterial LiMaterialCreate();
LiStatus LiMaterialDestroy(LiMaterial material);
LiStatus LiMaterialSetShader(LiMaterial material, LiShader shader);
LiShader LiMaterialGetShader(LiMaterial material, std::int32_t classCode);

// Shadows are found by rays, so a light needs no shadow data; this only
// clears the light's mark.
LiStatus LiLightCreateShadow(LiShader light);
LiStatus LiLightDestroyShadow(LiShader light);

// Shader reference lists (the tone list is one). References do not own
// their shaders.
LiShaderReference LiShaderReferenceCreate(LiShader shader);
// Appends the reference (or list) to the list; a null list gives the reference.
LiShaderReference LiShaderReferenceAppend(LiShaderReference list, LiShaderReference reference);
// all 1 destroys the whole list from the reference on, else the one reference.
LiStatus LiShaderReferenceDestroy(LiShaderReference reference, std::int32_t all);
LiShader LiShaderReferenceShader(LiShaderReference reference);
LiShaderReference LiShaderReferenceNext(LiShaderReference reference);
LiShaderReference LiToneListGet();
LiStatus LiToneListSet(LiShaderReference list);

// Images: 8-bit grey or palette, 24-bit and 32-bit pictures read into rows
// of RGBA bytes, top row first.
LiImage LiImageRead(const char* fileName);
LiStatus LiImageGetSize(LiImage image, std::int32_t* width, std::int32_t* height, std::int32_t* bits);
const std::uint8_t* LiImageGetRow(LiImage image, std::int32_t row);
LiStatus LiImageDeallocateData(LiImage image);
LiStatus LiImageDestroy(LiImage image);
constexpr std::int32_t kLiLargestImageSide = 16384;

// Environments keep their own copy of the pictures and their layout; the
// creators' images stay the caller's.
enum LiEnvironmentMapType : std::int32_t {
  LI_ENV_UNKNOWN = 0, LI_ENV_CROSS = 1, LI_ENV_SPHERE = 2, LI_ENV_LATLONG = 3, LI_ENV_ANGULAR = 4,
  LI_ENV_CUBE = 5, LI_ENV_FIXED_CROSS = 6, LI_ENV_FIXED_CUBE = 7,
};
constexpr std::int32_t kLiLargestEnvironmentSide = 4096;
std::int32_t LiEnvironmentDetectMapType(LiImage image);
LiEnvironment LiEnvironmentCreate(LiImage* images, std::int32_t mapType);
LiEnvironment LiEnvironmentCreateCross(LiImage image);
LiEnvironment LiEnvironmentCreateSphere(LiImage image);
LiEnvironment LiEnvironmentCreateCube(LiImage* sixImages);
LiEnvironment LiEnvironmentCreateFixedCross(LiImage image, const float centre[3], const float size[3]);
LiEnvironment LiEnvironmentCreateFixedCube(LiImage* sixImages, const float centre[3], const float size[3]);
LiStatus LiEnvironmentEnquire(LiEnvironment environment, std::int32_t* mapType, std::int32_t* images);
LiStatus LiEnvironmentDestroy(LiEnvironment environment);

// Sun and sky. The date is day, month, year and the time hour, minute,
// second and the zone's offset from universal time in hours.
LiTimeDate LiTimeDateCreate();
LiStatus LiTimeDateSetDate(LiTimeDate date, std::int32_t day, std::int32_t month, std::int32_t year);
LiStatus LiTimeDateSetTime(LiTimeDate date, std::int32_t hour, std::int32_t minute, std::int32_t second,
                           std::int32_t zoneHours);
LiStatus LiTimeDateDestroy(LiTimeDate date);
// Latitude and longitude in degrees (north and east positive); altitude and
// azimuth (from north through east) in degrees.
LiStatus LiSunPosition(double latitude, double longitude, LiTimeDate date, double* altitude, double* azimuth);
// Sky arguments 1 to 4, SFLOAT, none negative: 1 the Linke turbidity of the
// clear sky (values below 1 leave the default 3), 2 ground albedo, 3 cloud
// cover, 4 haze (kept for the sky's look).
LiSkyType LiSkyTypeCreate();
LiStatus LiSkyTypeSetArg(LiSkyType sky, std::int32_t which, const LiValue* value);
// Clear-sky global irradiance on a horizontal plane at sea level for the
// sun's altitude (degrees) on the date; 0 below the horizon. A null sky
// takes the default turbidity.
constexpr std::int32_t kLiIntensityWattsPerSquareMetre = 0;
constexpr double kLiDefaultTurbidity = 3.0;
LiStatus LiSunIntensity(double altitude, LiTimeDate date, LiSkyType sky, std::int32_t units, double* intensity);
LiStatus LiSkyTypeDestroy(LiSkyType sky);

// Live objects of every kind: 0 once everything made has been destroyed.
std::int32_t LiLiveObjectCount();
