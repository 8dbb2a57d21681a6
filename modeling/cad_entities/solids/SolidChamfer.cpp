#include "cad_entities/solids/SolidChamfer.h"

#include <algorithm>
#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/BlendFaceCodes.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidCornerChamfer.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/SolidFixedWidth.h"
#include "cad_entities/solids/SolidSetbacks.h"
#include "cad_entities/solids/SolidVariableChamfer.h"
#include "cad_entities/solids/SolidVariableFillet.h"
#include "kernel/Blends.h"
#include "kernel/Chamfers.h"
#include "kernel/Kernel.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "math/MathUtil.h"

namespace {

constexpr int kValue1Code = 1;
constexpr int kChainCode = 11;
constexpr int kReversedCode = 16;
constexpr std::uint8_t kDistanceAngle = 175;
constexpr std::uint8_t kVariable = 176;
constexpr std::uint8_t kChamfer = 211;
constexpr std::int16_t kTwoDistances = 20;
constexpr std::int16_t kCorner = 21;
constexpr std::int16_t kByPoints = 22;
constexpr std::int16_t kVariableTwoDistances = 30;
constexpr std::int16_t kVariableDistanceAngle = 40;
constexpr std::int16_t kConstantWidth = 51;
constexpr double kEqualEnds = 0.0001;
constexpr double kTinyAngle = 1e-14;
constexpr const char* kRemoteInts = "bl_remote_ints";

struct Record {
  std::int32_t id = -1, face1 = -1, face2 = -1;
  double value = 0;
  bool chain = false;
};

const SolidFeature* RecordAt(SolidClass* feature, int index) {
  const std::vector<SolidFeature>* list = feature->FeatureRecords();
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
  return &(*list)[static_cast<size_t>(index)];
}

int RecordCount(SolidClass* feature) {
  const std::vector<SolidFeature>* list = feature->FeatureRecords();
  return list ? static_cast<int>(list->size()) : 0;
}

Record Read(const SolidFeature& f) {
  Record r;
  std::int32_t chain = 0;
  f.GetParam(SolidFeature::kFeatureIdCode, &r.id, nullptr);
  f.GetParam(kFaceId1Code, &r.face1, nullptr);
  f.GetParam(kFaceId2Code, &r.face2, nullptr);
  f.GetParam(kValue1Code, nullptr, &r.value);
  f.GetParam(kChainCode, &chain, nullptr);
  r.chain = chain != 0;
  return r;
}

kern::Outcome Unavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

void AddOnce(std::vector<kern::Ref>& list, const kern::Ref& edge) {
  if (std::find(list.begin(), list.end(), edge) == list.end()) list.push_back(edge);
}

// "bl_remote_ints" on while the rebuild runs, when the feature asks for it.
class RemoteIntersections {
 public:
  explicit RemoteIntersections(bool on) : on_(on) {
    if (on_) kern::SetOption(kRemoteInts, 1);
  }
  ~RemoteIntersections() {
    if (on_) kern::SetOption(kRemoteInts, 0);
  }
  RemoteIntersections(const RemoteIntersections&) = delete;
  RemoteIntersections& operator=(const RemoteIntersections&) = delete;

 private:
  bool on_;
};

// The record's edge with its chain when asked; false when the edge is gone.
bool AddRecordEdge(kern::Body* body, const Record& r, bool chain, std::vector<kern::Ref>& list) {
  const kern::Ref edge = FindRecordEdge(body, r.id, r.face1, r.face2);
  if (edge.IsNull()) return false;
  std::vector<kern::Ref> found;
  if (chain && kern::SmoothChain(edge, found).ok() && !found.empty()) {
    for (const kern::Ref& item : found) AddOnce(list, item);
  } else {
    AddOnce(list, edge);
  }
  return true;
}

kern::Outcome Bevel(kern::BodyPtr& body, const std::vector<kern::ChamferEdge>& specs) {
  if (specs.empty()) return Unavailable(kChamferNoEdgesText);
  kern::BodyPtr result;
  kern::Outcome outcome = kern::Chamfer(*body, specs, result);
  if (outcome.ok()) body = std::move(result);
  return outcome;
}

// The body bevelled by the specs (replaced on success), its corners where
// the covered edges meet set back when a setback is given.
kern::Outcome BevelSetBack(kern::BodyPtr& body, const std::vector<kern::ChamferEdge>& specs,
                           const std::vector<kern::Ref>& covered, double setback, bool* cornersFailed) {
  if (specs.empty()) return Unavailable(kChamferNoEdgesText);
  return BlendSettingBack(
      body, [&](const kern::Body& sharp, kern::BodyPtr& out) { return kern::Chamfer(sharp, specs, out); }, covered,
      setback, false, cornersFailed);
}

// The edges of every record (0 when a face record's face or a record's edge
// is gone) and the last record's width.
short GatherBlendEdges(SolidClass* feature, kern::Body* body, std::vector<kern::Ref>& list, double& distance) {
  const bool faces = feature->data.S1 != 0 && feature->Header.SubType == kChamfer;
  for (int i = 0; i < RecordCount(feature); ++i) {
    const Record r = Read(*RecordAt(feature, i));
    distance = r.value;
    if (faces) {
      const kern::Ref face = FindFaceById(body, r.id, false);
      if (face.IsNull()) return 0;
      for (const kern::Ref& edge : kern::FaceEdges(face)) AddOnce(list, edge);
    } else if (!AddRecordEdge(body, r, r.chain, list)) {
      return 0;
    }
  }
  return 1;
}

bool RecordValuesDiffer(SolidClass* feature) {
  int count = 0;
  return RecordRadiiDiffer(feature, count) != 0;
}

// Record by record with each record's own width; on the first attempt a
// record follows its smooth chain and a set-back corner is refused.
kern::Outcome SetConstChamfers(SolidClass* feature, kern::BodyPtr& body, int attempt, bool* cornersFailed = nullptr) {
  std::vector<kern::ChamferEdge> specs;
  std::vector<kern::Ref> covered;
  for (int i = 0; i < RecordCount(feature); ++i) {
    const Record r = Read(*RecordAt(feature, i));
    std::vector<kern::Ref> edges;
    if (!AddRecordEdge(body.get(), r, r.chain && attempt == 0, edges)) return Unavailable(kChamferEdgeGoneText);
    for (const kern::Ref& edge : edges) {
      // An edge an earlier record's chain already bevels keeps that width.
      if (std::find(covered.begin(), covered.end(), edge) != covered.end()) continue;
      covered.push_back(edge);
      specs.push_back({edge, r.value, r.value});
    }
  }
  return BevelSetBack(body, specs, covered, attempt == 0 ? feature->data.params[5] : 0, cornersFailed);
}

bool FreshCopy(EntData* parent, kern::BodyPtr& body) {
  kern::BodyPtr copy;
  if (!CopyAcisBody(parent, copy)) return false;
  body = std::move(copy);
  return true;
}

}  // namespace

double LegFromAngle(double length, double angle) {
  const double x = angle * kDegToRad;
  return length * (std::fabs(x) < kTinyAngle ? 0.0 : std::tan(x));
}

void GetRecordDistances(SolidClass* feature, int index, double& leftStart, double& leftEnd, double& rightStart,
                        double& rightEnd, bool& reversed) {
  const SolidData& d = feature->data;
  double a = d.params[0], b = d.params[1], c = d.params[2], e = d.params[3];
  reversed = false;
  if (const SolidFeature* f = RecordAt(feature, index)) {
    std::int32_t flag = 0;
    f->GetParam(kReversedCode, &flag, nullptr);
    reversed = (flag != 0) != (d.params[6] != 0);
    std::int32_t id = -1;
    f->GetParam(SolidFeature::kFeatureIdCode, &id, nullptr);
    feature->GetFeatureParams4(id, &a, &b, &c, &e);
  }
  const std::uint8_t subtype = feature->Header.SubType;
  if (subtype == kChamfer && d.S2 == kTwoDistances) {
    leftStart = leftEnd = a;
    rightStart = rightEnd = b;
  } else if (subtype == kVariable && d.S2 == kVariableTwoDistances) {
    leftStart = a, leftEnd = c, rightStart = b, rightEnd = e;
  } else if (subtype == kVariable) {
    leftStart = a, leftEnd = b, rightStart = a, rightEnd = b;
  } else if (subtype == kDistanceAngle && d.S2 == kVariableDistanceAngle) {
    // The feature's own angles choose the side the angle is measured from.
    if (d.params[1] > 90) {
      leftStart = LegFromAngle(a, b - 90);
      rightStart = a;
    } else {
      leftStart = a;
      rightStart = LegFromAngle(a, b);
    }
    if (d.params[3] > 90) {
      leftEnd = LegFromAngle(c, e - 90);
      rightEnd = c;
    } else {
      leftEnd = c;
      rightEnd = LegFromAngle(c, e);
    }
  } else if (subtype == kDistanceAngle) {
    leftStart = leftEnd = b > 90 ? LegFromAngle(a, b - 90) : LegFromAngle(a, b);
    rightStart = rightEnd = a;
  } else if (subtype == kChamfer) {
    leftStart = leftEnd = rightStart = rightEnd = a;
  }
}

short GatherRecordEdges(SolidClass* feature, kern::Body* body, int index, std::vector<kern::Ref>& list,
                        bool firstAttempt) {
  const SolidFeature* f = RecordAt(feature, index);
  if (!f) return 1;
  const Record r = Read(*f);
  const bool chain = firstAttempt ? feature->data.S4 == 0 : r.chain;
  if (feature->data.S1 == 1) {
    const kern::Ref face = FindFaceById(body, r.id, false);
    if (face.IsNull()) return 0;
    for (const kern::Ref& edge : kern::FaceEdges(face)) AddOnce(list, edge);
    return 1;
  }
  return AddRecordEdge(body, r, chain, list) ? 1 : 0;
}

kern::Outcome ApplyChamferRecords(SolidClass* feature, kern::BodyPtr& body, int attempt, bool* cornersFailed) {
  if (RecordCount(feature) == 0) return Unavailable(kChamferNoEdgesText);
  std::vector<ChamferRun> runs;
  bool variable = false;
  for (int i = 0; i < RecordCount(feature); ++i) {
    ChamferRun run;
    double& ls = run.leftStart;
    double& le = run.leftEnd;
    double& rs = run.rightStart;
    double& re = run.rightEnd;
    ls = le = rs = re = feature->data.params[0];
    bool reversed = false;
    GetRecordDistances(feature, i, ls, le, rs, re, reversed);
    if (reversed) {
      std::swap(ls, re);
      std::swap(le, rs);
    }
    variable = variable || std::fabs(ls - le) >= kEqualEnds || std::fabs(rs - re) >= kEqualEnds;
    if (!GatherRecordEdges(feature, body.get(), i, run.edges, attempt == 0))
      return Unavailable(feature->data.S1 == 1 ? kChamferFaceGoneText : kChamferEdgeGoneText);
    if (feature->data.S1 != 1) {
      const Record r = Read(*RecordAt(feature, i));
      run.edge = FindRecordEdge(body.get(), r.id, r.face1, r.face2);
      run.chain = run.edges.size() > 1;
    }
    runs.push_back(std::move(run));
  }
  std::vector<kern::ChamferEdge> specs;
  std::vector<kern::Ref> covered;
  for (const ChamferRun& run : runs)
    for (const kern::Ref& edge : run.edges) {
      if (std::find(covered.begin(), covered.end(), edge) != covered.end()) continue;
      covered.push_back(edge);
      specs.push_back({edge, std::fabs(run.leftStart), std::fabs(run.rightStart)});
    }
  const double setback = attempt == 0 ? feature->data.params[5] : 0;
  if (!variable) return BevelSetBack(body, specs, covered, setback, cornersFailed);
  // Widths that change along an edge are bevelled with the others in one
  // pass of ruled faces, so that bevels meeting at a corner take it
  // together.
  return BlendSettingBack(
      body, [&](const kern::Body& sharp, kern::BodyPtr& out) { return VariableChamferRuns(sharp, runs, out); }, covered,
      setback, false, cornersFailed);
}

kern::Outcome EqualDistanceChamfer(SolidClass* feature, EntData* parent, kern::BodyPtr& body, bool* cornersFailed) {
  std::vector<kern::Ref> list;
  double d = 0;
  if (!GatherBlendEdges(feature, body.get(), list, d))
    return Unavailable(feature->data.S1 != 0 ? kChamferFaceGoneText : kChamferEdgeGoneText);
  const bool differ = RecordValuesDiffer(feature);
  const bool corner = feature->data.params[5] != 0 && !MarkSharedVertices(list).empty();
  if (!differ && !corner) {
    std::vector<kern::ChamferEdge> specs;
    for (const kern::Ref& edge : list) specs.push_back({edge, d, d});
    return Bevel(body, specs);
  }
  kern::BodyPtr copy;
  if (!FreshCopy(parent, copy)) return AcisFailure();
  bool setBackFailed = false;
  kern::Outcome outcome = SetConstChamfers(feature, body, 0, &setBackFailed);
  // A corner that cannot be set back as asked is not made another way.
  if (setBackFailed && cornersFailed) *cornersFailed = true;
  if (outcome.ok() || AcisInterrupted(outcome) || setBackFailed) return outcome;
  if (differ) {
    outcome = SetConstChamfers(feature, copy, 1);
    if (outcome.ok()) body = std::move(copy);
    return outcome;
  }
  list.clear();
  if (GatherBlendEdges(feature, copy.get(), list, d)) {
    std::vector<kern::ChamferEdge> specs;
    for (const kern::Ref& edge : list) specs.push_back({edge, d, d});
    outcome = Bevel(copy, specs);
    if (outcome.ok()) {
      body = std::move(copy);
      return outcome;
    }
  }
  if (AcisInterrupted(outcome)) return outcome;
  if (!FreshCopy(parent, body)) return outcome;
  outcome = ApplyChamferRecords(feature, body, 0, cornersFailed);
  if (outcome.ok() || AcisInterrupted(outcome) || (cornersFailed && *cornersFailed)) return outcome;
  if (FreshCopy(parent, body)) outcome = ApplyChamferRecords(feature, body, 1);
  return outcome;
}

short RebuildChamferFeature(SolidClass* feature) {
  if (!feature) return 0;
  const std::uint8_t subtype = feature->Header.SubType;
  if (subtype != kDistanceAngle && subtype != kVariable && subtype != kChamfer) return 0;
  AcisClearInterrupt();
  EntData* parent = nullptr;
  if (!LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 1, &parent) || !parent) return 0;
  kern::BodyPtr first, spare;
  if (!FreshCopy(parent, first) || !FreshCopy(parent, spare)) return 0;

  const std::int16_t mode = feature->data.S2;
  kern::Outcome outcome;
  kern::Body* result = nullptr;
  {
    RemoteIntersections remote(feature->data.S3 != 0);
    // A corner that cannot be set back as asked is not made another way.
    bool cornersFailed = false;
    if (subtype != kChamfer || mode == kTwoDistances) {
      outcome = ApplyChamferRecords(feature, first, 0, &cornersFailed);
      result = first.get();
      if (!outcome.ok() && !AcisInterrupted(outcome) && !cornersFailed) {
        outcome = ApplyChamferRecords(feature, spare, 1);
        result = spare.get();
      }
    } else if (mode == kConstantWidth) {
      outcome = FixedWidthBlend(feature, first, true);
      result = first.get();
    } else if (mode == kCorner) {
      outcome = RebuildCornerChamfer(feature, first);
      result = first.get();
    } else if (mode == kByPoints) {
      outcome = PointDistanceChamfer(feature, first);
      result = first.get();
    } else {
      outcome = EqualDistanceChamfer(feature, parent, first, &cornersFailed);
      result = first.get();
      if (!outcome.ok() && !AcisInterrupted(outcome) && !cornersFailed) {
        outcome = ApplyChamferRecords(feature, spare, 1);
        result = spare.get();
      }
    }
  }
  if (AcisInterrupted(outcome)) return 0;
  if (!outcome.ok()) {
    AcisReportOutcome(AcisAsFailure(outcome), nullptr, nullptr);
    return 0;
  }
  kern::BodyPtr& owner = result == spare.get() ? spare : first;
  ReplaceAcisEntity(feature, owner.release(), 0);
  return 1;
}
