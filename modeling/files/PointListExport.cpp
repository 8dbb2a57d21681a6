#include "files/PointListExport.h"

#include <cstdio>
#include <memory>
#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/StatusMessage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "files/ReplacedFile.h"

namespace {

constexpr std::uint32_t kNotCreatedText = 3994;
constexpr std::int16_t kPointListExportVersion = 1;

bool IsCandidateKind(const EntData* e) {
  switch (e->Header.Kind) {
    case EntKind::kLine:
    case EntKind::kGroup:
    case EntKind::kDimension:
    case EntKind::kPolygon:
    case EntKind::kKernelSurface:
    case EntKind::kMesh:
    case EntKind::kSolid:
    case EntKind::kText:
    case EntKind::kHatch:
    case EntKind::kAuxView: return true;
    default: return e->HasCurveBlock() == 1;
  }
}

// The display points of a curve drawn as one polyline; built when missing.
bool SetFromDisplayPoints(EntData* curve, PointListRecord& record) {
  if (!curve->DispPts || curve->NumDispPts <= 0) curve->BuildDisplayPoints(1, 0, 0);
  if (!curve->DispPts || curve->NumDispPts <= 0 || curve->DispPtsKind != kDispPolyline) return false;
  record.SetFloatPoints(curve->DispPts, curve->NumDispPts);
  return true;
}

}  // namespace

void PointListRecord::SetPoints(const Pt3D* p, int count) {
  points.clear();
  for (int i = 0; i < count; ++i)
    points.emplace_back(static_cast<float>(p[i].x), static_cast<float>(p[i].y), static_cast<float>(p[i].z));
  flag = 1;
}

void PointListRecord::SetFloatPoints(const DPt3D* p, int count) {
  points.assign(p, p + count);
  flag = 1;
}

bool PointListRecord::Write(ModelStream* stream) const {
  constexpr short kind = kModelStreamBinary;
  bool ok = ModelWriteShort(stream, kind, kPointListExportVersion) && ModelWriteShort(stream, kind, flag) &&
            ModelWriteLong(stream, kind, static_cast<std::int32_t>(points.size()));
  for (const DPt3D& p : points) ok = ok && p.Write(stream, kind);
  return ok && !std::ferror(stream);
}

bool IsPointListCandidate(EntData* entity, std::int16_t mode) {
  if (!entity) return false;
  if (mode == 3 && !entity->Header.IsSelected(255)) return false;
  return entity->IsVisible() && entity->Header.Owner == 0 && IsCandidateKind(entity);
}

bool WritePointListEntity(ModelStream* stream, EntData* entity) {
  PointListRecord record;
  if (entity->Header.Kind == EntKind::kLine) {
    const int n = entity->GetNumDefPoints();
    const Pt3D* p = n > 0 ? entity->AccessPts(0) : nullptr;
    switch (entity->Header.SubType) {
      case 1:
      case 8:
        if (p) record.SetPoints(p, n);
        break;
      case 2:
        if (p && n >= 2) {
          bool ok = true;
          for (int i = 0; i + 1 < n; i += 2) {
            PointListRecord pair;
            pair.SetPoints(p + i, 2);
            ok = ok && pair.Write(stream);
          }
          return ok;
        }
        break;
      default: break;
    }
    return record.Write(stream);
  }
  if (entity->HasCurveBlock() == 1) {
    SetFromDisplayPoints(entity, record);
    return record.Write(stream);
  }
  if (entity->Header.Kind == EntKind::kSolid) {
    SolidData& data = static_cast<SolidClass*>(entity)->data;
    bool wrote = false, ok = true;
    for (OwnedCurveList* list : {&data.edgeCurves, &data.silhouetteCurves, &data.isoCurves})
      for (const std::unique_ptr<EntData>& curve : *list) {
        PointListRecord one;
        if (!curve || !SetFromDisplayPoints(curve.get(), one)) continue;
        ok = ok && one.Write(stream);
        wrote = true;
      }
    return wrote ? ok : record.Write(stream);
  }
  return record.Write(stream);
}

std::int16_t ExportPointLists(FileSpec file, std::int16_t mode) {
  const std::string failure = WriteReplacingFile(file, "wb", [&](std::FILE* out) {
    bool ok = true;
    if (gEntList)
      for (EntListElement* e = gEntList->Head(); e && ok; e = e->Next())
        if (IsPointListCandidate(e->GetEnt(), mode)) ok = WritePointListEntity(out, e->GetEnt());
    return ok;
  });
  if (failure.empty()) return 1;
  Log::Warning(LanguageText(kNotCreatedText) + " (" + file.Name() + ": " + failure + ")");
  ReportStatusText(kStatusMessage, LanguageText(kNotCreatedText).c_str());
  return 0;
}
