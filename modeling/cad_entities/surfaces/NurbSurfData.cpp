/*
 * Checks, converts and rescales a NURBS surface record. Knots may come in a full form or in a
 * short one lacking the first and last knot; conversion to the kernel and the parameter map go
 * through the full form, while the record itself keeps the form it came in. Normalising changes
 * the record in place and returns the map from the old parameters to the new ones. The text dump
 * reads the record as it stands.
 */
#include "cad_entities/surfaces/NurbSurfData.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace {

// Both counts are widened before the multiplication, so a large net does not overflow int.
std::size_t NetSize(int countU, int countV) {
  return static_cast<std::size_t>(countU) * static_cast<std::size_t>(countV);
}

std::string DirectionProblem(const char* direction, int count, int degree, int knotCount,
                             const std::vector<double>& knots) {
  const std::string in = std::string(" in ") + direction;
  if (degree < 1) return "degree " + std::to_string(degree) + in + " is below 1";
  if (count < degree + 1) return std::to_string(count) + " control points" + in + " are too few for the degree";
  if (knotCount != static_cast<int>(knots.size()))
    return "knot count " + std::to_string(knotCount) + in + " but " + std::to_string(knots.size()) + " knots";
  // Either knot form is accepted: 4 control points of degree 3 go with 8 knots or with 6.
  if (knotCount != count + degree + 1 && knotCount != count + degree - 1)
    return std::to_string(knotCount) + " knots" + in + " do not fit " + std::to_string(count) +
           " control points of degree " + std::to_string(degree);
  return {};
}

// Repeats the end knots of the short form only. For 4 points of degree 3, 0 0 0 1 1 1 becomes 0 0
// 0 0 1 1 1 1; a vector of another length comes back unchanged.
std::vector<double> FullKnots(const std::vector<double>& knots, int count, int degree) {
  std::vector<double> full = knots;
  if (!full.empty() && static_cast<int>(full.size()) == count + degree - 1) {
    full.insert(full.begin(), full.front());
    full.push_back(full.back());
  }
  return full;
}

void Normalise(std::vector<double>& knots) {
  if (knots.empty()) return;
  const double low = knots.front(), range = knots.back() - knots.front();
  // Written as a negated test so that a NaN range is caught along with a zero or falling one; the
  // knots then stay as they are. Otherwise 2 4 6 becomes 0 0.5 1.
  if (!(range > 0)) return;
  for (double& k : knots) k = (k - low) / range;
}

// The six-decimal C form of %lf, whatever the locale.
void AppendReal(std::string& out, double value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  // When the number does not fit the buffer its contents are unspecified, so nothing is appended.
  out.append(text, ec == std::errc() ? end : text);
}

void AppendLine(std::string& out, const char* head, long value, const char* tail) {
  out += head;
  out += std::to_string(value);
  out += tail;
}

void AppendValues(std::string& out, const char* head, const std::vector<double>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    AppendLine(out, head, static_cast<long>(i), "   ");
    AppendReal(out, values[i]);
    out += " \n";
  }
}

}  // namespace

// An empty string means the record is consistent. The directions are tested first, so both counts
// are known to be at least 2 when the net size is worked out.
std::string NurbSurfData::Problem() const {
  if (std::string p = DirectionProblem("u", countU, degreeU, knotCountU, knotsU); !p.empty()) return p;
  if (std::string p = DirectionProblem("v", countV, degreeV, knotCountV, knotsV); !p.empty()) return p;
  const std::size_t net = NetSize(countU, countV);
  if (controlPoints.size() != net)
    return std::to_string(controlPoints.size()) + " control points do not fill a net of " + std::to_string(countU) +
           " x " + std::to_string(countV);
  if (Rational() && weights.size() != net) return "the weights do not match the control points";
  return {};
}

NurbSurfData NurbSurfData::WithFullKnots() const {
  NurbSurfData full = *this;
  full.knotsU = FullKnots(knotsU, countU, degreeU);
  full.knotsV = FullKnots(knotsV, countV, degreeV);
  full.knotCountU = static_cast<int>(full.knotsU.size());
  full.knotCountV = static_cast<int>(full.knotsV.size());
  return full;
}

kern::NurbsSurface KernelNurbs(const NurbSurfData& record) {
  const NurbSurfData full = record.WithFullKnots();
  kern::NurbsSurface s;
  s.uDegree = full.degreeU;
  s.vDegree = full.degreeV;
  s.rational = full.Rational();
  s.uCount = full.countU;
  s.vCount = full.countV;
  for (const Pt3D& p : full.controlPoints) s.poles.push_back({p.x, p.y, p.z});
  // Weights of a non-rational record are ignored and replaced by ones, one for each pole.
  s.weights = s.rational ? full.weights : std::vector<double>(s.poles.size(), 1.0);
  s.uKnots = full.knotsU;
  s.vKnots = full.knotsV;
  return s;
}

NurbSurfData NurbSurfFromKernel(const kern::NurbsSurface& s) {
  NurbSurfData record;
  // The kernel has one rational flag for the whole surface, so both directions get the same value.
  record.rationalU = record.rationalV = s.rational ? 1 : 0;
  record.countU = s.uCount;
  record.countV = s.vCount;
  record.degreeU = static_cast<std::int16_t>(s.uDegree);
  record.degreeV = static_cast<std::int16_t>(s.vDegree);
  record.knotsU = s.uKnots;
  record.knotsV = s.vKnots;
  record.knotCountU = static_cast<int>(s.uKnots.size());
  record.knotCountV = static_cast<int>(s.vKnots.size());
  for (const kern::Pt& p : s.poles) record.controlPoints.emplace_back(p.x, p.y, p.z);
  record.weights = s.rational ? s.weights : std::vector<double>(s.poles.size(), 1.0);
  return record;
}

// Corner 0 is the origin, 1 and 2 are its neighbours and 3 lies opposite. The shorter side is
// first stretched to the longer one, then a margin is added all round. A 4 by 2 net becomes 4 by 4
// and, with a margin of 0.5, 5 by 5.
void ExpandPlanarControlNet(Pt3D net[4]) {
  Pt3D a = net[1] - net[0], b = net[2] - net[0];
  const double la = a.Length(), lb = b.Length();
  if (la > lb) {
    const Pt3D side = b.Normalized();
    net[2] = net[0] + la * side;
    net[3] = net[1] + la * side;
  } else {
    const Pt3D side = a.Normalized();
    net[1] = net[0] + lb * side;
    net[3] = net[2] + lb * side;
  }
  // The sides are measured again because one of them has just been stretched.
  a = net[1] - net[0];
  b = net[2] - net[0];
  // The margin is a tenth of the final side: the old side is 0.8 of it, so 4 gives 0.5 and a total
  // of 5.
  const double g = a.Length() * 0.1 / 0.8;
  const Pt3D ga = g * a.Normalized(), gb = g * b.Normalized();
  net[0] = net[0] - ga - gb;
  net[1] = net[1] + ga - gb;
  net[2] = net[2] - ga + gb;
  net[3] = net[3] + ga + gb;
}

UnitSquareMap NormaliseNurbSurf(NurbSurfData& record, bool planar) {
  UnitSquareMap map;
  // The full copy is taken before the record's knots are rescaled, since the map needs the old
  // range. Knots from 2 to 6 give a low of 2 and a scale of 0.25.
  const NurbSurfData full = record.WithFullKnots();
  if (full.knotsU.empty() || full.knotsV.empty()) return map;
  const double du = full.knotsU.back() - full.knotsU.front(), dv = full.knotsV.back() - full.knotsV.front();
  map.uLow = full.knotsU.front();
  map.vLow = full.knotsV.front();
  map.uScale = du > 0 ? 1 / du : 1;
  map.vScale = dv > 0 ? 1 / dv : 1;
  Normalise(record.knotsU);
  Normalise(record.knotsV);
  // The points change to their weighted form while the weights stay, so a second call on the same
  // record would multiply them again.
  if (record.Rational() && record.weights.size() == record.controlPoints.size())
    for (std::size_t i = 0; i < record.controlPoints.size(); ++i)
      record.controlPoints[i] = record.weights[i] * record.controlPoints[i];
  if (planar && record.countU == 2 && record.countV == 2 && record.controlPoints.size() == 4) {
    ExpandPlanarControlNet(record.controlPoints.data());
    // The net's plane is metric in its parameters: the face's box goes to
    // 0.1 .. 0.9 of the enlarged square in the larger direction.
    const double larger = std::fmax(du, dv);
    // One scale serves both directions to match the square net. Ranges of 4 and 2 give 0.2, so
    // with the shift u covers 0.1 to 0.9 and v 0.1 to 0.5.
    if (larger > 0) map.uScale = map.vScale = 0.8 / larger;
    map.shift = 0.1;
  }
  return map;
}

std::string NurbSurfDumpText(const NurbSurfData& r) {
  std::string out;
  AppendLine(out, "u degree ", r.degreeU, " rational  ");
  AppendLine(out, "", r.rationalU, " \n");
  // The number printed is the length of the vector, not the stored knot count, so it agrees with
  // the lines that follow.
  AppendLine(out, "num u knots ", static_cast<long>(r.knotsU.size()), "    \n");
  AppendValues(out, "u knots ", r.knotsU);
  AppendLine(out, "num u control points ", r.countU, "    \n");
  AppendLine(out, "v degree ", r.degreeV, "   rational ");
  AppendLine(out, "", r.rationalV, " \n");
  AppendLine(out, "num v knots ", static_cast<long>(r.knotsV.size()), "    \n");
  AppendValues(out, "v knots ", r.knotsV);
  AppendLine(out, "num v control points ", r.countV, "    \n");
  std::vector<double> weights = r.weights;
  // Works on a copy: missing weights are filled with 1 and surplus ones cut, giving one line for
  // each place in the net.
  weights.resize(NetSize(r.countU, r.countV), 1.0);
  AppendValues(out, "weights ", weights);
  return out;
}
