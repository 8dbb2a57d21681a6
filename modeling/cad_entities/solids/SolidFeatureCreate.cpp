/*
 * Creates feature solids and applies edits to their values, taking back what fails to rebuild.
 * CreateFeatureSolid links, lists and rebuilds first and opens its undo group only after success.
 * ApplyFeatureChange goes the other way round: it records the old values, then changes and
 * rebuilds, and on failure returns to them through undo or directly. ApplyBlendEdit feeds it from
 * the shared tool state. The saved values travel as an EditedValues snapshot, packed into one flat
 * block for the undo record.
 */
#include "cad_entities/solids/SolidFeatureCreate.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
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
#include "cad_entities/core/SolidFeature.h"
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

// The values an edit changes, saved for undo and for a direct restore: the
// feature's own and its records' (an edit of the distances writes both).
struct EditedHeader {
  std::array<double, 10> params{};
  std::int16_t S1 = 0, S2 = 0, S3 = 0, S4 = 0;
  // The number of records that follow the header in a packed block; Unpacked checks the block's
  // length against it.
  std::uint32_t records = 0;
};

struct EditedValues {
  EditedHeader header;
  std::vector<SolidFeature> records;
};

EditedValues Capture(SolidClass* solid) {
  EditedValues v{{solid->data.params, solid->data.S1, solid->data.S2, solid->data.S3, solid->data.S4, 0}, {}};
  if (const std::vector<SolidFeature>* records = solid->FeatureRecords()) v.records = *records;
  v.header.records = static_cast<std::uint32_t>(v.records.size());
  return v;
}

void Restore(SolidClass* solid, const EditedValues& v) {
  solid->data.params = v.header.params;
  solid->data.S1 = v.header.S1;
  solid->data.S2 = v.header.S2;
  solid->data.S3 = v.header.S3;
  solid->data.S4 = v.header.S4;
  if (std::vector<SolidFeature>* records = solid->FeatureRecords()) *records = v.records;
}

// The values as one block for the undo record: the header, then the records.
std::vector<unsigned char> Packed(const EditedValues& v) {
  // Records are copied as raw bytes, so SolidFeature must stay trivially copyable; a string or
  // vector member would break undo.
  std::vector<unsigned char> block(sizeof(EditedHeader) + v.records.size() * sizeof(SolidFeature));
  std::memcpy(block.data(), &v.header, sizeof(EditedHeader));
  if (!v.records.empty())
    std::memcpy(block.data() + sizeof(EditedHeader), v.records.data(), v.records.size() * sizeof(SolidFeature));
  return block;
}

bool Unpacked(const void* data, int length, EditedValues& v) {
  if (!data || length < static_cast<int>(sizeof(EditedHeader))) return false;
  std::memcpy(&v.header, data, sizeof(EditedHeader));
  const std::size_t rest = static_cast<std::size_t>(length) - sizeof(EditedHeader);
  // The length must fit the count exactly: a header that says 2 needs 2 * sizeof(SolidFeature)
  // bytes after it. The header in v is already overwritten when this fails, so callers must drop
  // v.
  if (rest != v.header.records * sizeof(SolidFeature)) return false;
  v.records.resize(v.header.records);
  if (rest > 0) std::memcpy(v.records.data(), static_cast<const unsigned char*>(data) + sizeof(EditedHeader), rest);
  return true;
}

void RestoreRecorded(EntData* entity, void* data, int length) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  EditedValues values;
  if (!solid || !Unpacked(data, length, values)) return;
  Restore(solid, values);
  // Only marks the solid; the rebuild is left to whoever runs the undo.
  solid->Header.OutOfDate = 1;
}

bool CaptureRecorded(EntData* entity, void** data, int* length) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  if (!solid || !data || !length) return false;
  const std::vector<unsigned char> packed = Packed(Capture(solid));
  // ReleaseRecorded gives the block back with free, so it has to come from malloc.
  void* block = std::malloc(packed.size());
  if (!block) return false;
  std::memcpy(block, packed.data(), packed.size());
  *data = block;
  *length = static_cast<int>(packed.size());
  return true;
}

void ReleaseRecorded(void* data) { std::free(data); }

bool SameValues(const EditedValues& a, const EditedValues& b) {
  const EditedHeader &x = a.header, &y = b.header;
  return x.params == y.params && x.S1 == y.S1 && x.S2 == y.S2 && x.S3 == y.S3 && x.S4 == y.S4 &&
         a.records == b.records;
}

// Whether the change leaves the values as they are (Enter on the values the
// bar shows for a feature just made): such an edit is no step to undo.
bool ChangesNothing(SolidClass& solid, const EditedValues& before, const std::function<void(SolidClass&)>& change) {
  const auto outOfDate = solid.Header.OutOfDate;
  // The change really runs on the solid and is then taken back, so an edit that alters something
  // runs twice in all. It must therefore give the same result from the same start and touch only
  // values that Capture saves; anything else would keep the effect of the trial run.
  change(solid);
  const bool same = SameValues(Capture(&solid), before);
  Restore(&solid, before);
  solid.Header.OutOfDate = outOfDate;
  return same;
}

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
  // The links must exist before Rebuild, which finds its inputs through them: the extruded
  // features, for one, read the base at end 1 and the profile at end 2.
  LINK_AddLink(target, feature, linkKind, 0, kStateLink);
  if (secondTarget) LINK_AddLink(secondTarget, feature, linkKind, 0, kInputLink);
  feature->Header.SubType = subtype;
  CopySolidEntityData(target, feature);
  if (gEntList) gEntList->Append(feature);
  // A rebuild that reports success but leaves no body counts as a failure. The feature is already
  // in the entity list by then, so it is marked deleted and not destroyed.
  if (!feature->Rebuild() || !feature->data.body) {
    LINK_RemoveLinks(feature, false, false);
    feature->Header.SetDeleted(kDeletedByTool);
    return 0;
  }
  const std::string undoName = undoText ? LanguageText(undoText) : FeatureUndoName(*feature);
  // Undoing the feature offers it again under Redo.
  const bool grouped = gUndo && gUndo->BeginGroup(undoName.c_str(), 1);
  CopyEntityAttributes(target, feature);
  // Without an undo manager, or when the group cannot be opened, only the recording is skipped;
  // the feature stays and the result is still 1.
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
  // from_chars accepts a leading minus but no plus, so the plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  // from_chars stops at the first character it cannot use, so 2,5 or 3mm leaves end short of the
  // text and is refused. It also reads inf and nan, which the finite test turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(read)) return false;
  value = read;
  return true;
}

ShownAreaRefresh::ShownAreaRefresh(SolidClass* feature) : feature_(feature) { Invalidate(); }
ShownAreaRefresh::~ShownAreaRefresh() { Invalidate(); }

void ShownAreaRefresh::Invalidate() const {
  if (!feature_) return;
  // Looked up anew on each call, since the top solid after the edit need not be the one from
  // before it.
  EntData* shown = FindTopSolid(feature_, 0, 0);
  if (!shown) shown = feature_;
  if (shown->IsVisible()) shown->Draw(5);
}

short ApplyFeatureChange(SolidClass* solid, const char* undoName, const std::function<void(SolidClass&)>& change) {
  if (!solid) return 0;
  const EditedValues before = Capture(solid);
  if (change && ChangesNothing(*solid, before, change)) return 1;
  // Created after the no-change test, so an edit without effect draws nothing. Its destructor runs
  // on return, after the last rebuild.
  const ShownAreaRefresh refresh(solid);
  std::int32_t ownGroup = -1;
  if (gUndo && gUndo->BeginGroup(undoName ? undoName : "", 1)) {
    // The number identifies this edit's group, so that a failed rebuild undoes this group and no
    // other.
    ownGroup = gUndo->TopUndoCmd() ? gUndo->TopUndoCmd()->Number() : -1;
    const std::vector<unsigned char> packed = Packed(before);
    const bool recorded = gUndo->RecordCustom(solid, packed.data(), static_cast<int>(packed.size()), RestoreRecorded,
                                              ReleaseRecorded, CaptureRecorded);
    gUndo->CloseGroup();
    // A group that could not hold the values is no group to undo.
    if (!recorded || !gUndo->TopUndoCmd() || gUndo->TopUndoCmd()->Number() != ownGroup) ownGroup = -1;
  }
  if (change) change(*solid);
  solid->Header.OutOfDate = 1;
  if (solid->Rebuild() && solid->data.body) return 1;
  // If another command is on top by now, undoing would hit the wrong step, so the values are put
  // back by hand.
  if (ownGroup != -1 && gUndo && gUndo->TopUndoCmd() && gUndo->TopUndoCmd()->Number() == ownGroup) {
    gUndo->PerformUndo(kUndoWithoutRedo);
  } else {
    Restore(solid, before);
  }
  // The values are the old ones again, but the body may not match them yet, so it is rebuilt. The
  // edit counts as failed whatever this rebuild gives.
  solid->Header.OutOfDate = 1;
  solid->Rebuild();
  return 0;
}

short ApplyBlendEdit(SolidClass* solid, const char* undoName, const std::function<void(SolidClass&)>& also) {
  // Capturing also by reference is sound because ApplyFeatureChange runs the change before it
  // returns and does not keep it.
  return ApplyFeatureChange(solid, undoName, [&also](SolidClass& s) {
    s.data.params[0] = SolidTools().chainDist;
    if (IsBlendOrChamfer(s.Header.SubType) && s.FeatureRecords())
      for (SolidFeature& record : *s.FeatureRecords()) record.SetParam(kValueCode, 0, SolidTools().chainDist);
    if (also) also(s);
  });
}

void SetBlendEdge(SolidClass* feature, int edgeId, int faceId1, int faceId2, double value, std::int16_t smooth) {
  if (!feature) return;
  // All five calls pass the edge id as key, so the codes land in the same record. Whole numbers go
  // in the third argument and the distance in the fourth.
  feature->SetFeatureParam(SolidFeature::kFeatureIdCode, edgeId, edgeId, 0.0);
  feature->SetFeatureParam(kFaceId1Code, edgeId, faceId1, 0.0);
  feature->SetFeatureParam(kFaceId2Code, edgeId, faceId2, 0.0);
  feature->SetFeatureParam(kValueCode, edgeId, 0, value);
  feature->SetFeatureParam(kSmoothCode, edgeId, smooth, 0.0);
}

short BlendCornerEdges(EntData* target, SolidClass* feature, const Pt3D& point, double value) {
  if (!target || !feature) return 0;
  std::vector<int> edges;
  // The edges are collected before anything is written, so a failed lookup leaves the feature's
  // records alone. At a box corner three edges meet, which gives three records with the same
  // value.
  if (!GetEdgesAtNearestVertex(GetAcisEntity(target), point, edges) || edges.empty()) return 0;
  for (int edge : edges) SetBlendEdge(feature, edge, -1, -1, value, SolidTools().smoothChain);
  return 1;
}
