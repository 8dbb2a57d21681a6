#include "cad_entities/solids/SolidFeatureCreate.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisVertexQueries.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/BlendFaceCodes.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint8_t kStateLink = 4;
constexpr std::uint8_t kInputLink = 1;
constexpr std::uint8_t kDeletedByTool = 2;
constexpr std::int16_t kUndoWithoutRedo = 1;

// The values an edit changes, saved for undo and for a direct restore.
struct EditedValues {
  std::array<double, 10> params{};
  std::int16_t S1 = 0, S2 = 0, S3 = 0, S4 = 0;
};

EditedValues Capture(const SolidClass* solid) {
  return {solid->data.params, solid->data.S1, solid->data.S2, solid->data.S3, solid->data.S4};
}

void Restore(SolidClass* solid, const EditedValues& v) {
  solid->data.params = v.params;
  solid->data.S1 = v.S1;
  solid->data.S2 = v.S2;
  solid->data.S3 = v.S3;
  solid->data.S4 = v.S4;
}

void RestoreRecorded(EntData* entity, void* data, int length) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  if (!solid || !data || length != static_cast<int>(sizeof(EditedValues))) return;
  EditedValues values;
  std::memcpy(&values, data, sizeof values);
  Restore(solid, values);
  solid->Header.OutOfDate = 1;
}

bool CaptureRecorded(EntData* entity, void** data, int* length) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  if (!solid || !data || !length) return false;
  auto* block = static_cast<EditedValues*>(std::malloc(sizeof(EditedValues)));
  if (!block) return false;
  *block = Capture(solid);
  *data = block;
  *length = sizeof(EditedValues);
  return true;
}

void ReleaseRecorded(void* data) { std::free(data); }

// The undo group of a new feature names the feature; one without a name
// takes the general text.
std::string FeatureUndoName(const SolidClass& feature) {
  const std::string name = feature.GetDefaultName(nullptr, 0, 0);
  return name.empty() ? LanguageText(kFeatureUndoText) : UndoGroupName(name);
}

bool IsBlendOrChamfer(std::uint8_t subtype) { return subtype == 235 || subtype == 211 || subtype == 222; }

// Codes of a blend record (the edge id is the record's key).
constexpr int kValueCode = 1;
constexpr int kSmoothCode = 11;

}  // namespace

SolidToolState& SolidTools() {
  static SolidToolState state;
  return state;
}

void SolidToolState_Reset() {
  SolidToolState& s = SolidTools();
  s.setback = 0.0;
  s.smoothChain = 1;
  s.remoteInts = 0;
}

short CreateFeatureSolid(SolidClass* feature, EntData* target, EntData* secondTarget, std::uint8_t subtype,
                         std::uint8_t linkKind, bool secondJoins, std::uint32_t undoText) {
  if (!feature || !target) return 0;
  LINK_AddLink(target, feature, linkKind, 0, kStateLink);
  if (secondTarget) LINK_AddLink(secondTarget, feature, linkKind, 0, kInputLink);
  feature->Header.SubType = subtype;
  CopySolidEntityData(target, feature);
  if (gEntList) gEntList->Append(feature);
  if (!feature->Rebuild() || !feature->data.body) {
    LINK_RemoveLinks(feature, false, false);
    feature->Header.SetDeleted(kDeletedByTool);
    return 0;
  }
  const std::string undoName = undoText ? LanguageText(undoText) : FeatureUndoName(*feature);
  // Undoing the feature offers it again under Redo.
  const bool grouped = gUndo && gUndo->BeginGroup(undoName.c_str(), 1);
  CopyEntityAttributes(target, feature);
  if (grouped) {
    gUndo->RecordFlag(target, UndoFlag::kMakeMember);
    if (secondJoins && secondTarget) gUndo->RecordFlag(secondTarget, UndoFlag::kMakeMember);
    gUndo->RecordCreate(feature, 0);
    gUndo->CloseGroup();
  }
  return 1;
}

bool ReadToolValue(std::string_view text, double& value) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(read)) return false;
  value = read;
  return true;
}

short ApplyFeatureChange(SolidClass* solid, const char* undoName, const std::function<void(SolidClass&)>& change) {
  if (!solid) return 0;
  const EditedValues before = Capture(solid);
  std::int32_t ownGroup = -1;
  if (gUndo && gUndo->BeginGroup(undoName ? undoName : "", 1)) {
    ownGroup = gUndo->TopUndoCmd() ? gUndo->TopUndoCmd()->Number() : -1;
    const bool recorded = gUndo->RecordCustom(solid, &before, sizeof before, RestoreRecorded, ReleaseRecorded,
                                              CaptureRecorded);
    gUndo->CloseGroup();
    // A group that could not hold the values is no group to undo.
    if (!recorded || !gUndo->TopUndoCmd() || gUndo->TopUndoCmd()->Number() != ownGroup) ownGroup = -1;
  }
  if (change) change(*solid);
  solid->Header.OutOfDate = 1;
  if (solid->Rebuild() && solid->data.body) return 1;
  if (ownGroup != -1 && gUndo && gUndo->TopUndoCmd() && gUndo->TopUndoCmd()->Number() == ownGroup) {
    gUndo->PerformUndo(kUndoWithoutRedo);
  } else {
    Restore(solid, before);
  }
  solid->Header.OutOfDate = 1;
  solid->Rebuild();
  return 0;
}

short ApplyBlendEdit(SolidClass* solid, const char* undoName) {
  return ApplyFeatureChange(solid, undoName, [](SolidClass& s) {
    s.data.params[0] = SolidTools().chainDist;
    if (IsBlendOrChamfer(s.Header.SubType) && s.FeatureRecords())
      for (SolidFeature& record : *s.FeatureRecords()) record.SetParam(kValueCode, 0, SolidTools().chainDist);
  });
}

void SetBlendEdge(SolidClass* feature, int edgeId, int faceId1, int faceId2, double value, std::int16_t smooth) {
  if (!feature) return;
  feature->SetFeatureParam(SolidFeature::kFeatureIdCode, edgeId, edgeId, 0.0);
  feature->SetFeatureParam(kFaceId1Code, edgeId, faceId1, 0.0);
  feature->SetFeatureParam(kFaceId2Code, edgeId, faceId2, 0.0);
  feature->SetFeatureParam(kValueCode, edgeId, 0, value);
  feature->SetFeatureParam(kSmoothCode, edgeId, smooth, 0.0);
}

short BlendCornerEdges(EntData* target, SolidClass* feature, const Pt3D& point, double value) {
  if (!target || !feature) return 0;
  std::vector<int> edges;
  if (!GetEdgesAtNearestVertex(GetAcisEntity(target), point, edges) || edges.empty()) return 0;
  for (int edge : edges) SetBlendEdge(feature, edge, -1, -1, value, SolidTools().smoothChain);
  return 1;
}
