#pragma once
// The rounded-edge feature (subtype 235): the parent solid's body with the
// edges its records name rounded, rebuilt from a fresh copy of the parent on
// every rebuild. Records name their edge by id, or by the ids of its two
// faces when the edge's own id is gone.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

class SolidClass;
class EntData;

// Text ids of the rounding's own failures.
inline constexpr std::uint32_t kFilletNoEdgesText = 7081;
inline constexpr std::uint32_t kFilletChainText = 7087;
inline constexpr std::uint32_t kFilletRadiusText = 7088;

// The relaxed tolerances of a retried rounding.
inline constexpr double kFilletRelaxedResAbs = 0.0005;
inline constexpr double kFilletRelaxedResFit = 0.005;

// 1 when the feature got a new body. 0 without a parent or its body (no
// message), after the user's interrupt (no message), or when every attempt
// failed: one report naming the feature, which keeps its old body.
short RebuildFilletFeature(SolidClass* feature);
// Whether the rebuild makes the feature as a blend of two distances (an
// elliptical section): not held to a line, helped by an edge or of a fixed
// width, and its section's shape set.
bool IsTwoDistanceFillet(const SolidClass& feature);

// The first edge of the body between the faces with the two ids; null when
// either face is gone or they do not meet.
kern::Ref FindEdgeBetweenFaces(kern::Body* body, int faceId1, int faceId2);
// The edge a record names: by its id, else by its two face ids.
kern::Ref FindRecordEdge(kern::Body* body, std::int32_t edgeId, std::int32_t faceId1, std::int32_t faceId2);

// The edges of all records (a smooth-chain record stands for its chain; one
// whose chain cannot be found adds nothing), each once, and the radius of
// the last record.
void GatherFilletEdges(SolidClass* feature, kern::Body* body, std::vector<kern::Ref>& edges, double& radius);
// 1 when two records carry different radii; count is the number of records
// read up to the answer.
short RecordRadiiDiffer(SolidClass* feature, int& count);
// 1 when the records must be rounded one by one: their radii differ, or
// there are several and the feature asks for it (option 3 = 22).
short NeedsFilletsByRecord(SolidClass* feature);
// 1 when the faces at the list's first edge meet at a right angle at the
// edge's start.
short IsRightAngleEdge(kern::Body* body, const std::vector<kern::Ref>& edges);

// The attempts of the rebuild, each on the body it is handed (replaced by
// the rounded body on success).
// On the first attempt a setback (value 1) sets back the corners where
// rounded edges meet; cornersFailed, when given, tells that the rounding
// was made but its corners could not be set back.
kern::Outcome SetConstFilletsByRecord(SolidClass* feature, kern::BodyPtr& body, int attempt,
                                      bool* cornersFailed = nullptr);
kern::Outcome TwoEndRadiusChainBlend(SolidClass* feature, kern::BodyPtr& body);
kern::Outcome ConstantRadiusFillet(SolidClass* feature, EntData* parent, kern::BodyPtr& body);
// The help-edge form: the records' edges (and chains) with the last record's
// radius.
kern::Outcome HelpEdgeFillet(SolidClass* feature, kern::BodyPtr& body);
short RightAngleWidthFillet(SolidClass* feature, kern::BodyPtr& body, kern::Outcome& outcome);
