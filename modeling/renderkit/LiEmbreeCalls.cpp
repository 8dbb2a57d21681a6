// The ray casting library's functions the ray tracer calls, loaded with the
// library on the first of them (see LiSharedLibrary.h).
#include <embree3/rtcore.h>

#include "renderkit/LiKit.h"
#include "renderkit/LiSharedLibrary.h"

namespace {

// Binds the Embree functions the ray tracer uses to one shared library object. Embree() holds that
// object, the entries below all go through it, and LiRayLibraryProblem asks the same object what
// went wrong with it.
LiSharedLibrary& Embree() {
  static LiSharedLibrary library("libembree3.so.3");
  return library;
}

}  // namespace

// The text comes from the object the entries use, so it speaks of the same load they depend on.
std::string LiRayLibraryProblem() { return Embree().Problem(); }

// An entry gives its parameters twice, first with their types and then as bare names in the same
// order, and the typed list has to agree with the prototype in rtcore.h. Entries that return a
// handle also name nullptr, a value of their return type; those for void functions have no such
// argument.
LI_LOADED_FUNCTION(Embree(), nullptr, RTCDevice, rtcNewDevice, (const char* config), (config))
LI_LOADED_PROCEDURE(Embree(), rtcReleaseDevice, (RTCDevice device), (device))
LI_LOADED_FUNCTION(Embree(), nullptr, RTCGeometry, rtcNewGeometry, (RTCDevice device, enum RTCGeometryType type),
                   (device, type))
LI_LOADED_PROCEDURE(Embree(), rtcReleaseGeometry, (RTCGeometry geometry), (geometry))
LI_LOADED_PROCEDURE(Embree(), rtcCommitGeometry, (RTCGeometry geometry), (geometry))
LI_LOADED_PROCEDURE(Embree(), rtcSetSharedGeometryBuffer,
                    (RTCGeometry geometry, enum RTCBufferType type, unsigned int slot, enum RTCFormat format,
                     const void* ptr, size_t byteOffset, size_t byteStride, size_t itemCount),
                    (geometry, type, slot, format, ptr, byteOffset, byteStride, itemCount))
LI_LOADED_FUNCTION(Embree(), nullptr, RTCScene, rtcNewScene, (RTCDevice device), (device))
LI_LOADED_PROCEDURE(Embree(), rtcReleaseScene, (RTCScene scene), (scene))
LI_LOADED_PROCEDURE(Embree(), rtcAttachGeometryByID, (RTCScene scene, RTCGeometry geometry, unsigned int geomID),
                    (scene, geometry, geomID))
LI_LOADED_PROCEDURE(Embree(), rtcCommitScene, (RTCScene scene), (scene))
LI_LOADED_PROCEDURE(Embree(), rtcSetSceneFlags, (RTCScene scene, enum RTCSceneFlags flags), (scene, flags))
LI_LOADED_PROCEDURE(Embree(), rtcIntersect1,
                    (RTCScene scene, struct RTCIntersectContext* context, struct RTCRayHit* rayhit),
                    (scene, context, rayhit))
LI_LOADED_PROCEDURE(Embree(), rtcOccluded1, (RTCScene scene, struct RTCIntersectContext* context, struct RTCRay* ray),
                    (scene, context, ray))
