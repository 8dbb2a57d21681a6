/*
 * Copies curves between the entity-level NURBS data and the working record, and raises a curve
 * entity by one degree by going there and back. Each copy is filled in a local object and handed
 * over last, so a failure leaves the caller's record as it was.
 */
#include "cad_entities/surfaces/nurbs/NurbConvert.h"

#include <limits>
#include <new>
#include <utility>

#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/surfaces/nurbs/NurbElevate.h"

short NURB_CurveFromData(const NurbData& data, NurbCurveRec& out) {
  const std::size_t count = data.controlPoints.size();
  const long degree = data.degree;
  const long knots = static_cast<long>(data.knots.size());
  // Two knot layouts pass: full, with count + degree + 1 knots, and short, without the outermost
  // knot at each end. A cubic with 4 points has 8 or 6.
  if (degree < 1 || count < 2 || (knots != static_cast<long>(count) + degree + 1 && knots != static_cast<long>(count) + degree - 1))
    return 0;
  try {
    NurbCurveRec record;
    record.form1 = data.reserved0;
    record.form2 = data.reserved1;
    record.degree = data.degree;
    record.rational = data.rational != 0 ? 1 : 0;
    record.points = data.controlPoints;
    record.weights.assign(count, 1.0);
    if (record.rational && data.weights.size() == count) record.weights = data.weights;
    record.knots = data.knots;
    NURB_MarkKnotRuns(record.knots, kNurbEntityRunTolerance, record.flags);
    std::swap(out, record);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

short NURB_CurveFromEntity(EntData* curve, NurbCurveRec& out) {
  NurbData data;
  if (!curve || CurveEntityToNurbData(curve, &data, 1) != 1) return 0;
  return NURB_CurveFromData(data, out);
}

short NURB_CurveDataFromRec(const NurbCurveRec& record, NurbData* out) {
  constexpr long kMost = std::numeric_limits<std::int16_t>::max();
  const int n = record.Count(), p = record.degree, m = record.KnotCount();
  if (!out || p < 1 || n < 2 || n > kMost || m > kMost || record.weights.size() != record.points.size()) return 0;
  // The domain starts at knot p in the full layout and at p - 1 in the short one, and ends n - p
  // knots later: for a cubic with 4 points, knots 3 and 4 of 8, or 2 and 3 of 6.
  const int low = m == n + p + 1 ? p : m == n + p - 1 ? p - 1 : -1;
  if (low < 0) return 0;
  try {
    NurbData data;
    data.reserved0 = static_cast<std::int16_t>(record.form1);
    data.reserved1 = static_cast<std::int16_t>(record.form2);
    data.degree = static_cast<std::int16_t>(p);
    data.rational = static_cast<std::int16_t>(record.rational ? 1 : 0);
    data.controlPoints = record.points;
    data.weights = record.rational ? record.weights : std::vector<double>(record.points.size(), 1.0);
    data.knots = record.knots;
    data.paramStart = data.knots[static_cast<std::size_t>(low)];
    data.paramEnd = data.knots[static_cast<std::size_t>(low + n - p)];
    *out = std::move(data);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

short NURB_ElevateCurveEntity(EntData* curve, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  NurbCurveRec source;
  if (NURB_CurveFromEntity(curve, source) != 1) return 0;
  NurbCurveRec raised;
  const int status = NURB_ElevateCurveRec(source, raised);
  // Too high a degree keeps its own answer, so that a caller can tell it from the 0 of the other
  // failures.
  if (status < 0) return -1;
  if (status != NurbStatus::kOk) return 0;
  NurbData data;
  if (NURB_CurveDataFromRec(raised, &data) != 1) return 0;
  *out = ACurveClass::ConstructFromData(data);
  return *out ? 1 : 0;
}
