/*
 * Reads and writes the spline record and builds a drawing entity from it. Exchange passes through
 * Body, which handles both directions and calls itself once for an attached spline. While reading,
 * Body checks the counts before it reserves memory, then normalises the knots. ToEntity then picks
 * a line, a spline made from points or a kernel curve by the order, the flags and the point count.
 * It does not look at the attached spline, so a caller wanting that fallback must convert it
 * separately.
 */
#include "files/tarvexread/OldSplineRecord.h"

#include <cmath>

#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/LineClass.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldFormatStream.h"

namespace tarvex {
namespace {

constexpr std::int16_t kOldSplineRecordSplineCode = 69;
// Each coordinate takes a byte of the file at least.
constexpr std::int64_t kSmallestPoint = 3;

int OldSplineRecordSum(int a, int b) { return a < 0 || b < 0 ? -1 : a + b; }

// The nested flag limits the recursion to one level. The attached spline lies directly behind its
// parent's knots in the stream, so a failure in it fails the whole record.
bool Body(SplineRecord& record, OldFormatStream& stream, bool nested) {
  std::int16_t order = record.order, order2 = record.order2, limit = record.knotLimit, flags = record.splineFlags;
  // The count is written twice, as count and as room; on reading, room is taken from the stream
  // and not used.
  std::int32_t count = record.count, room = record.count, attachedMark = record.attached ? 1 : 0;
  int result = GObjectHeader::Exchange(record.header, stream);
  result = OldSplineRecordSum(
      result, ExchangeFields(stream, "ssiissl", &order, &order2, &count, &room, &limit, &flags, &attachedMark));
  if (result < 0) return false;
  if (stream.Reading()) {
    if (count < 0 || count > kMostSplinePoints) {
      Log::Warning("count is invalid (modeling/files/tarvexread, spline record)");
      return false;
    }
    // Limits the memory a damaged count can claim: with 30 bytes left at most 10 points are
    // accepted. As the order must lie between 1 and the count, an empty spline is refused as well.
    if (order < 1 || order > count || count > BytesLeft(stream) / kSmallestPoint) return false;
    // The order has to be set before Reserve, which sizes the knots from it.
    record.order = order;
    record.order2 = order2;
    record.knotLimit = limit;
    record.splineFlags = flags;
    record.attached.reset();
    record.Reserve(count);
  }
  result = OldSplineRecordSum(result, ExchangeFields(stream, "*d*d*d", record.count, record.x.data(), record.count,
                                                     record.y.data(), record.count, record.z.data()));
  // Without the rational flag no weights are in the stream, and the ones read into the record stay
  // at Reserve's 0.
  if (record.splineFlags & SplineFlag::kRational)
    result = OldSplineRecordSum(result, ExchangeFields(stream, "*d", record.count, record.w.data()));
  const int knotCount = record.count + record.order;
  result = OldSplineRecordSum(result, ExchangeFields(stream, "*d", knotCount, record.knots.data()));
  if (result < 0 || stream.endOfData) return false;
  if (stream.Reading()) {
    // With the knot range flag, knotLimit is the index of the last knot that counts. A limit of 2
    // normalises the first three knots, so that knots[2] becomes 1, and not the filler behind
    // them.
    int last = knotCount;
    if ((record.splineFlags & SplineFlag::kKnotRange) && record.knotLimit >= 0 && record.knotLimit < knotCount)
      last = record.knotLimit + 1;
    NormaliseKnots(record.knots.data(), last);
    static const double kThree[] = {0, 0, 0, 1, 1, 1};
    static const double kFive[] = {0, 0, 0, 0.5, 0.5, 1, 1, 1};
    static const double kSeven[] = {0, 0, 0, 1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1, 1, 1};
    const double* fixed = nullptr;
    std::size_t fixedCount = 0;
    // For 3, 5 or 7 points the knots read are replaced by those of one, two or three joined
    // quadratic segments. Five points of order 3 need 8 knots: 0 0 0 0.5 0.5 1 1 1. This also
    // expands a list that held only the segment boundaries 0, 0.5, 1.
    if (record.order >= 3 && record.count == 3) fixed = kThree, fixedCount = 6;
    if (record.order >= 3 && record.count == 5) fixed = kFive, fixedCount = 8;
    if (record.order >= 3 && record.count == 7) fixed = kSeven, fixedCount = 10;
    for (std::size_t i = 0; fixed && i < fixedCount && i < record.knots.size(); ++i) record.knots[i] = fixed[i];
    if (attachedMark != 0) {
      // The attached spline is the fallback of this one: it has none itself.
      if (nested) return false;
      auto attached = std::make_unique<SplineRecord>();
      // Gives the attached record its class code and defaults before its own fields are read over
      // them.
      SplineRecord::Init(kOldSplineRecordSplineCode, *attached);
      if (!Body(*attached, stream, true)) return false;
      // The fallback takes the layer of the spline it belongs to, whatever its own header said.
      attached->header.layer = record.header.layer;
      record.attached = std::move(attached);
    }
  } else if (record.attached && !nested) {
    return Body(*record.attached, stream, true);
  }
  return true;
}

bool OldSplineRecordMakeLine(const Pt3D& a, const Pt3D& b, const GObjectHeader& header) {
  if (!IsUsablePoint(a) || !IsUsablePoint(b)) return false;
  LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
  return line && ApplyGraphicAttributes(line, header);
}

// All points are checked before anything is built, so one unusable point refuses the whole curve.
bool MakeThroughPoints(std::uint8_t option, const std::vector<Pt3D>& points, const GObjectHeader& header) {
  for (const Pt3D& p : points)
    if (!IsUsablePoint(p)) return false;
  EntData* spline = nullptr;
  if (EntApi::NewBSplineFromPoints(option, points.data(), static_cast<int>(points.size()), &spline) != EntApi::kDone ||
      !spline) {
    // The call can fail and still have handed back an entity; deleting null does nothing.
    delete spline;
    return false;
  }
  return ApplyGraphicAttributes(spline, header);
}

}  // namespace

// Scales without shifting: 0, 2, 4 becomes 0, 0.5, 1, but 2, 3, 4 becomes 0.5, 0.75, 1. Further
// passes only take up rounding until the last knot is exactly 1. A last knot that is not finite or
// is nearly 0 leaves the list as it stands.
void NormaliseKnots(double* knots, int n) {
  if (!knots || n <= 0) return;
  for (int pass = 0; pass < 4; ++pass) {
    double last = knots[n - 1];
    if (last == 1.0 || !std::isfinite(last)) return;
    if (last > 100) {
      for (int i = 0; i < n; ++i) knots[i] /= last;
      last = knots[n - 1];
    }
    if (std::fabs(last) < 1e-6) return;
    // Adding factor times the knot equals dividing by last: for a last knot of 4 the factor is
    // -0.75, and 4 becomes 1.
    const double factor = (1 - last) / last;
    for (int i = 0; i < n; ++i) knots[i] += factor * knots[i];
  }
}

// Also resets a used record: arrays and attached spline are dropped. The count is 0 afterwards, so
// Reserve must run before points are stored.
void SplineRecord::Init(std::int16_t code, SplineRecord& record) {
  record.header = GObjectHeader();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
  record.order = 4;
  record.order2 = 3;
  record.count = 0;
  record.knotLimit = 0;
  record.splineFlags = SplineFlag::kRational;
  record.attached.reset();
  record.x.clear();
  record.y.clear();
  record.z.clear();
  record.w.clear();
  record.knots.clear();
}

// Overwrites the old contents with zeros. Order 3 and 5 points give 8 knots.
void SplineRecord::Reserve(std::int32_t n) {
  const auto size = static_cast<std::size_t>(n);
  for (std::vector<double>* v : {&x, &y, &z, &w}) v->assign(size, 0.0);
  knots.assign(size + static_cast<std::size_t>(order), 0.0);
  count = n;
}

bool SplineRecord::Exchange(SplineRecord& record, OldFormatStream& stream) {
  ClassVersion(stream, kOldSplineRecordSplineCode, 1);
  if (stream.Writing()) {
    // Body writes straight from the arrays, so they must be long enough. Only x and the knots are
    // measured here; y, z and, for a rational spline, w must be as long as x, as Reserve makes
    // them. A negative count turns into a huge size and is refused.
    if (record.order < 1 || static_cast<std::size_t>(record.count) > record.x.size() ||
        record.knots.size() < static_cast<std::size_t>(record.count + record.order))
      return false;
  }
  return Body(record, stream, false);
}

bool SplineRecord::ToEntity(SplineRecord& record, bool* kernelRefused) {
  if (kernelRefused) *kernelRefused = false;
  const bool rational = (record.splineFlags & SplineFlag::kRational) != 0;
  const bool ranged = (record.splineFlags & SplineFlag::kKnotRange) != 0;
  // Only records with both flags or neither are converted.
  if (rational != ranged) return false;
  std::vector<Pt3D> points(static_cast<std::size_t>(record.count));
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = Pt3D(record.x[i], record.y[i], record.z[i]);
    // Rational points are stored multiplied by their weight: (2,4,6) with weight 2 is the point
    // (1,2,3). A weight near 0 or not finite leaves the point undivided.
    if (rational && std::isfinite(record.w[i]) && std::fabs(record.w[i]) > 1e-6)
      points[i] = (1.0 / record.w[i]) * points[i];
  }
  if (record.order == 2 && points.size() == 2) return OldSplineRecordMakeLine(points[0], points[1], record.header);
  if (!rational) {
    if (points.size() < 3) return false;
    return MakeThroughPoints(points.size() == 3 ? 1 : 3, points, record.header);
  }
  if (record.order == 4) return MakeThroughPoints(1, points, record.header);
  // Rational splines of other orders are refused without setting kernelRefused, which is kept for
  // curves the kernel was actually given.
  if (record.order != 3) return false;
  for (const Pt3D& p : points)
    if (!IsUsablePoint(p)) return false;
  for (double k : record.knots)
    if (!std::isfinite(k)) return false;
  auto* curve = new (std::nothrow) ACurveClass;
  if (!curve) return false;
  // The points were divided by their weights above, and the weights go along separately. Until
  // this succeeds the curve belongs to this function, which deletes it on failure.
  if (!MakeAcisBSplineWire(2, 1, record.count, record.count + record.order, record.knots.data(), points.data(),
                           record.w.data(), curve) ||
      !curve->Regenerate()) {
    delete curve;
    if (kernelRefused) *kernelRefused = true;
    return false;
  }
  zolList one;
  one.Add(curve);
  SetControlPointModeForList(&one);
  return ApplyGraphicAttributes(curve, record.header);
}

}  // namespace tarvex
