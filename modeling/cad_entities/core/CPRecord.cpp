/*
 * Writes the current work plane into a model stream and reads it back. WritePlanesSection puts the
 * type number in front, and SaveData and LoadData handle the plane's own record of length field,
 * version, frames, transforms and display mode. ReadPlanesSection loads into a fresh plane and
 * parks it in gLoadedWorkPlane. The current plane stays untouched until ApplyLoadedWorkPlane
 * copies the parked one over it, so a failed read leaves the session as it was.
 */
#include <cstdio>
#include <memory>
#include <new>

#include "base/FileVersions.h"
#include "base/IString.h"
#include "base/Log.h"
#include "cad_entities/core/CPClass.h"
#include "files/stream/ModelLength.h"

// Owned by this variable and null while no loaded plane waits: a later successful read replaces
// it, and applying it deletes it.
CPClass* gLoadedWorkPlane = nullptr;

namespace {

constexpr short kPlaneRecordVersion = 1;
constexpr std::uint32_t kTextBadPlanesSection = 853;

}  // namespace

short CPClass::SaveData(ModelStream* stream, short mode, short) {
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kPlaneRecordVersion);
  // The order of this list is the file format. LoadData reads the same fields in the same order,
  // so a change here needs the same change there and a new version number.
  for (const Pt3D* v : {&DefXAxis, &DefYAxis, &DefNormal, &DefOrigin, &XAxis, &YAxis, &Normal, &Origin})
    v->Write(stream, mode);
  XformA.Write(stream, mode);
  XformB.Write(stream, mode);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(DisplayMode));
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short CPClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  // Taken before the length field is read, because the length counts from here: start 200 and
  // length 50 put the end of the record at 250.
  const long start = std::ftell(stream);
  const long length = ModelReadLength(stream, mode);
  if (ModelReadShort(stream, mode) != kPlaneRecordVersion) {
    // Step over a record of another version so that the stream stays usable.
    if (start >= 0 && length > 0) std::fseek(stream, start + length, SEEK_SET);
    return kEntSkip;
  }
  for (Pt3D* v : {&DefXAxis, &DefYAxis, &DefNormal, &DefOrigin, &XAxis, &YAxis, &Normal, &Origin})
    v->Read(stream, mode);
  XformA.Read(stream, mode);
  XformB.Read(stream, mode);
  DisplayMode = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  // A record that the stream ends inside of is damaged.
  if (std::feof(stream) && start >= 0 && std::ftell(stream) < start + length) return kEntSkip;
  UpdateDisplayFrame();
  return kEntKeep;
}

short WritePlanesSection(ModelStream* stream, short mode) {
  if (!gWorkPlane) return 0;
  ModelWriteShort(stream, mode, static_cast<std::int16_t>(gWorkPlane->Header.IsType(0)));
  return gWorkPlane->Save(stream, mode, FILE_GetSaveVersion());
}

short ReadPlanesSection(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode) return kEntSkip;
  if (ModelReadShort(stream, mode) != EntKind::kPlane) {
    const LocalString text(kTextBadPlanesSection);
    Log::Warning(text.c_str() && *text.c_str() ? text.c_str() : "The work plane of the file cannot be read.");
    return 0;
  }
  std::unique_ptr<CPClass> plane(new (std::nothrow) CPClass(PlaneSubType::kCustom));
  if (!plane) return 0;
  plane->AssignPoints(nullptr, 0);
  // The unique_ptr keeps the plane until the load has succeeded, so an early return frees it and
  // an earlier parked plane stays in place.
  if (plane->Load(stream, mode) != kEntKeep || std::ferror(stream)) {
    Log::Warning("The work plane of the file is damaged.");
    return 0;
  }
  delete gLoadedWorkPlane;
  gLoadedWorkPlane = plane.release();
  return 1;
}

void ApplyLoadedWorkPlane() {
  if (!gLoadedWorkPlane) return;
  CPClass::SetCurrentFrom(gLoadedWorkPlane, false);
  // The window's status area shows the plane once drawing windows draw it.
  delete gLoadedWorkPlane;
  gLoadedWorkPlane = nullptr;
}
