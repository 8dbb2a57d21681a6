#include "drafting/PolyClass.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "base/Log.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/UndoRecorder.h"
#include "files/stream/ModelLength.h"

std::uint8_t gDefaultFillPattern = 0;
bool gPolygonFillOn = false;

void SetPolygonFillDefault(std::uint8_t pattern) {
  gDefaultFillPattern = pattern;
  gPolygonFillOn = pattern != 0;
}

namespace {

void PolyClassReplaySnapshot(EntData* entity, void* data, int length) {
  if (data && length == static_cast<int>(sizeof(PolyClass::OwnFields)))
    PolyClass::RestoreSnapshot(entity, *static_cast<const PolyClass::OwnFields*>(data));
}

bool PolyClassCaptureSnapshot(EntData* entity, void** data, int* length) {
  auto* polygon = dynamic_cast<PolyClass*>(entity);
  if (!polygon || !data || !length) return false;
  auto* block = static_cast<PolyClass::OwnFields*>(MemAlloc(sizeof(PolyClass::OwnFields), kMemTagGeneral));
  if (!block) return false;
  *block = polygon->Own;
  *data = block;
  *length = static_cast<int>(sizeof(PolyClass::OwnFields));
  return true;
}

// The entity-building interface's polygons: through the points, outlined
// and not filled whatever the defaults.
EntData* PolygonThroughPoints(const Pt3D* points, int count) {
  std::unique_ptr<PolyClass> polygon(new (std::nothrow) PolyClass);
  if (!polygon) return nullptr;
  polygon->Header.SetSubType(PolyClass::kSubtypePoints);
  polygon->Own.FillPattern = 0;
  polygon->Own.OutlineShown = 1;
  polygon->AssignPoints(points, count);
  if (polygon->NumDefPts != count || !polygon->Regenerate()) return nullptr;
  return polygon.release();
}

const bool kPolygonsBuildable = [] {
  EntApiPolygonBuilders builders;
  builders.throughPoints = PolygonThroughPoints;
  SetEntApiPolygonBuilders(builders);
  return true;
}();

}  // namespace

PolyClass::PolyClass() {
  Header.SetKind(EntKind::kPolygon);
  if (globals) {
    Header.Pen = globals->DefaultPen;
    Own.FillColor = globals->GetDefaultFillColor();
  }
  Own.FillPattern = gPolygonFillOn ? gDefaultFillPattern : 0;
}

Pt3D PolyClass::GetNormal() const {
  return Own.Reversed ? Pt3DCross(Own.YAxis, Own.XAxis) : Pt3DCross(Own.XAxis, Own.YAxis);
}

bool PolyClass::SetAxes(const Pt3D* xAxis, const Pt3D* yAxis) {
  if (!xAxis || !yAxis) return false;
  Own.XAxis = *xAxis;
  Own.YAxis = *yAxis;
  return true;
}

short PolyClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  const long field = ModelWriteLengthBegin(stream, mode);
  const std::int16_t version = fileVersion > 8 ? kRecordInnerPoint : kRecordFirst;
  ModelWriteShort(stream, mode, version);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Own.OutlineShown));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Own.FillPattern));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Own.Reversed));
  ModelWriteDouble(stream, mode, Own.CornerValue);
  ModelWriteDouble(stream, mode, Own.ShapeValue);
  Own.XAxis.Write(stream, mode);
  Own.YAxis.Write(stream, mode);
  Own.FillColor.Write(stream, mode);
  Own.SpareColor1.Write(stream, mode);
  Own.SpareColor2.Write(stream, mode);
  ModelWriteDouble(stream, mode, Own.Width);
  ModelWriteDouble(stream, mode, Own.Height);
  if (version >= kRecordInnerPoint) ModelWriteLong(stream, mode, static_cast<std::int32_t>(Own.FreeInnerPoint));
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short PolyClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  auto refuse = [&](const char* why) -> short {
    Log::Warning(std::string("A polygon of the model file cannot be read: ") + why + ".");
    if (start >= 0 && length > 0 && length <= available) std::fseek(stream, start + length, SEEK_SET);
    return kEntSkip;
  };
  if (length > available) return refuse("the record is cut short");
  const std::int16_t version = ModelReadShort(stream, mode);
  if (version < kRecordFirst) return refuse("unknown record version");
  OwnFields read;
  read.OutlineShown = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  read.FillPattern = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  read.Reversed = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  read.CornerValue = ModelReadDouble(stream, mode);
  read.ShapeValue = ModelReadDouble(stream, mode);
  read.XAxis.Read(stream, mode);
  read.YAxis.Read(stream, mode);
  read.FillColor.Read(stream, mode);
  read.SpareColor1.Read(stream, mode);
  read.SpareColor2.Read(stream, mode);
  read.Width = ModelReadDouble(stream, mode);
  read.Height = ModelReadDouble(stream, mode);
  if (version >= kRecordInnerPoint) read.FreeInnerPoint = static_cast<std::uint32_t>(ModelReadLong(stream, mode));
  if (ModelReadPastEnd(stream, mode)) return refuse("the record is cut short");
  // A record of a later version may carry more than is read here.
  if (start >= 0 && length > 0 && std::ftell(stream) < start + length) std::fseek(stream, start + length, SEEK_SET);
  Own = read;
  return kEntKeep;
}

int PolyClass::RestoreSnapshot(EntData* entity, const OwnFields& fields) {
  auto* polygon = dynamic_cast<PolyClass*>(entity);
  if (!polygon || entity->Header.Kind != EntKind::kPolygon) return 0;
  polygon->Own = fields;
  return 1;
}

void PolyClass::UndoAction(int command, long data) {
  if (command < 1 || command > 15) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
    return;
  }
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  switch (command) {
    case 6:
      undo->RecordCustom(this, &Own, static_cast<int>(sizeof Own), PolyClassReplaySnapshot, nullptr, PolyClassCaptureSnapshot);
      undo->RecordChange(this);
      break;
    case 1:
    case 2: undo->RecordChange(this); break;
    case 3: undo->RecordCreate(this, static_cast<int>(data)); break;
    case 5: undo->RecordFlag(this, static_cast<int>(data)); break;
    default: break;
  }
}

EntData* PolyClass::Copy(const Xform3D& xform) const {
  if (!Pts || NumDefPts <= 0) return nullptr;
  // The copy of a polygon along curves has no source curves: it keeps its
  // points as they are.
  if (Header.SubType == kSubtypeAlongCurves) {
    PolyClass* copy = CopyAsPointPolygon();
    if (copy) copy->Transform(XformRequest{kXformAllPoints, xform});
    return copy;
  }
  auto* copy = new (std::nothrow) PolyClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform) || copy->NumDefPts != NumDefPts) {
    delete copy;
    return nullptr;
  }
  copy->Own = Own;
  Pt3D axes[2] = {Own.XAxis, Own.YAxis};
  Xform3D::TransformDirections(2, axes, xform);
  copy->Own.XAxis = axes[0].Normalized();
  copy->Own.YAxis = axes[1].Normalized();
  copy->Regenerate();
  return copy;
}

void PolyClass::BuildDisplayPoints(short, short, short) {
  std::vector<Pt3D> outline;
  // A polygon along curves gathers its points when it is regenerated.
  if (Header.SubType == kSubtypeAlongCurves) {
    if (Pts && NumDefPts > 0) outline.assign(Pts, Pts + NumDefPts);
  } else {
    ComputeOutline(&outline);
  }
  AssignDisplayPoints(outline.data(), kDispPolyline, static_cast<int>(outline.size()));
}
