#include "kernel/src/SectionHeld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kern::detail {

namespace {

// The trace of a face from the contact to the corner: the quadratic from
// the contact along the face's tangent there (towards the corner) to the
// corner along the direction into the face, whose middle pole is where
// those lines meet; a straight line where they do not meet ahead of both.
std::array<gp_Pnt, 3> Trace(const gp_Pnt& contact, const gp_Dir& normal, const gp_Pnt& corner, const gp_Dir& into,
                            const gp_Dir& along) {
  const gp_Pnt middle((contact.XYZ() + corner.XYZ()) / 2);
  gp_Vec tangent = gp_Vec(along).Crossed(gp_Vec(normal));
  const gp_Vec toCorner(contact, corner);
  if (tangent.Dot(toCorner) < 0) tangent.Reverse();
  const double turn = tangent.Crossed(gp_Vec(into)).Dot(gp_Vec(along));
  if (std::fabs(turn) < 1e-9) return {contact, middle, corner};
  const double a = toCorner.Crossed(gp_Vec(into)).Dot(gp_Vec(along)) / turn;
  const double length = toCorner.Magnitude();
  const gp_Pnt pole = contact.Translated(tangent * a);
  // Ahead of the contact and behind the corner (along the direction out of the face).
  if (!(a > 0 && a < 2 * length) || gp_Vec(corner, pole).Dot(gp_Vec(into)) <= 0) return {contact, middle, corner};
  return {contact, pole, corner};
}

gp_Pnt Quadratic(const std::array<gp_Pnt, 3>& p, double s, double middleWeight) {
  const double w0 = (1 - s) * (1 - s), w1 = 2 * s * (1 - s) * middleWeight, w2 = s * s;
  return gp_Pnt((p[0].XYZ() * w0 + p[1].XYZ() * w1 + p[2].XYZ() * w2) / (w0 + w1 + w2));
}

// The section's loop: the line or quarter ellipse between the contacts,
// then the faces' traces back to the corner.
std::vector<gp_Pnt> HeldLoop(const HeldSection& section) {
  // Points on each piece: the chords of a quarter ellipse in 64 left the
  // area 3.7e-4 of a blend's section too large, in 1024 1.4e-6.
  constexpr int kPoints = 1024;
  std::vector<gp_Pnt> loop;
  const std::array<gp_Pnt, 3> arc{section.onLeft, section.line ? section.onLeft : section.pole, section.onRight};
  const double arcWeight = section.line ? 1 : std::sqrt(0.5);
  const std::array<gp_Pnt, 3> right = Trace(section.onRight, section.normalRight, section.corner, section.intoRight,
                                            section.along);
  const std::array<gp_Pnt, 3> left = Trace(section.onLeft, section.normalLeft, section.corner, section.intoLeft,
                                           section.along);
  // A straight trace needs only its start (the points along it enclose no
  // more).
  const auto straight = [](const std::array<gp_Pnt, 3>& p) {
    const gp_Vec chord(p[0], p[2]);
    const double length = chord.SquareMagnitude();
    return chord.Crossed(gp_Vec(p[0], p[1])).SquareMagnitude() <= 1e-24 * length * length;
  };
  if (section.line) loop.push_back(section.onLeft);
  else
    for (int k = 0; k < kPoints; ++k) loop.push_back(Quadratic(arc, double(k) / kPoints, arcWeight));
  const int rightPoints = straight(right) ? 1 : kPoints, leftPoints = straight(left) ? 1 : kPoints;
  for (int k = 0; k < rightPoints; ++k) loop.push_back(Quadratic(right, double(k) / rightPoints, 1));
  for (int k = leftPoints; k > 0; --k) loop.push_back(Quadratic(left, double(k) / leftPoints, 1));
  return loop;
}

// The shoelace sums in the plane, about the corner.
HeldArea AreaOf(const std::vector<gp_Pnt>& loop, const gp_Pnt& corner, const gp_Dir& along) {
  double twice = 0;
  gp_Vec moment;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const gp_Vec a(corner, loop[i]), b(corner, loop[(i + 1) % loop.size()]);
    const double cross = a.Crossed(b).Dot(gp_Vec(along));
    twice += cross;
    moment += (a + b) * (cross / 6);
  }
  HeldArea held;
  held.area = std::fabs(twice) / 2;
  held.moment = twice < 0 ? -moment : moment;
  return held;
}

}  // namespace

HeldArea HeldBySection(const HeldSection& section) {
  return AreaOf(HeldLoop(section), section.corner, section.along);
}

namespace {

// The loop's part where the linear measure f is at least nought (where
// that leaves pieces apart, the edges it joins them by along the line
// f = 0 enclose nothing, so the sums still hold).
template <class Linear>
std::vector<gp_Pnt> KeptWhere(const std::vector<gp_Pnt>& loop, const Linear& f) {
  std::vector<gp_Pnt> kept;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const gp_Pnt& a = loop[i];
    const gp_Pnt& b = loop[(i + 1) % loop.size()];
    const double fa = f(a), fb = f(b);
    if (fa >= 0) kept.push_back(a);
    if ((fa >= 0) != (fb >= 0)) kept.push_back(gp_Pnt(a.XYZ() + (b.XYZ() - a.XYZ()) * (fa / (fa - fb))));
  }
  return kept;
}

// The weighted rate of a part of the section's loop.
double RateOf(const std::vector<gp_Pnt>& part, const HeldSection& section, const gp_Vec& bend, double speed) {
  return part.size() >= 3 ? HeldAlongEdge(AreaOf(part, section.corner, section.along), bend, speed) : 0;
}

// The weighted rate of the loop's part past the line where the planes
// cross, moved deeper by deeper (below zero: the planes fold there).
double PastRate(const std::vector<gp_Pnt>& loop, const HeldSection& section, const gp_Vec& bend, double speed,
                double deeper) {
  const double at = 1 + bend.Magnitude() * deeper;
  return RateOf(KeptWhere(loop, [&](const gp_Pnt& p) { return bend.Dot(gp_Vec(section.corner, p)) - at; }), section,
                bend, speed);
}

// Gauss's four points on panels of each stretch between the cuts; false
// where a place cannot be measured.
bool SumOnPanels(const std::vector<double>& cuts, int panels, const std::function<bool(double, double)>& add) {
  constexpr std::array<double, 4> kNodes{-0.861136311594052575, -0.339981043584856265, 0.339981043584856265,
                                         0.861136311594052575};
  constexpr std::array<double, 4> kWeights{0.347854845137453857, 0.652145154862546143, 0.652145154862546143,
                                           0.347854845137453857};
  for (std::size_t c = 0; c + 1 < cuts.size(); ++c)
    for (int k = 0; k < panels; ++k) {
      const double from = cuts[c] + (cuts[c + 1] - cuts[c]) * k / panels;
      const double to = cuts[c] + (cuts[c + 1] - cuts[c]) * (k + 1) / panels;
      for (std::size_t g = 0; g < kNodes.size(); ++g)
        if (!add((from + to) / 2 + (to - from) / 2 * kNodes[g], kWeights[g] * (to - from) / 2)) return false;
    }
  return true;
}

}  // namespace

HeldRate HeldAlongEdgeSplit(const HeldSection& section, const gp_Vec& bend, double speed) {
  const std::vector<gp_Pnt> loop = HeldLoop(section);
  HeldRate rate;
  rate.net = HeldAlongEdge(AreaOf(loop, section.corner, section.along), bend, speed);
  rate.past = -PastRate(loop, section, bend, speed, 0);
  return rate;
}

double HeldAlongEdge(const HeldArea& held, const gp_Vec& bend, double speed) {
  return (held.area - bend.Dot(held.moment)) * speed;
}

double HeldRound(const std::vector<std::pair<double, double>>& rates) {
  double sum = 0;
  for (std::size_t i = 0; i + 1 < rates.size(); ++i)
    sum += (rates[i].second + rates[i + 1].second) / 2 * (rates[i + 1].first - rates[i].first);
  return sum;
}

std::optional<HeldBounds> HeldBetween(const std::function<std::optional<HeldPlace>(double parameter)>& at,
                                      const std::vector<double>& cuts, int panels) {
  HeldBounds bounds;
  const bool measured = SumOnPanels(cuts, panels, [&](double t, double weight) {
    const std::optional<HeldPlace> place = at(t);
    if (!place) return false;
    const HeldRate rate = HeldAlongEdgeSplit(place->section, place->bend, place->speed);
    bounds.least += weight * rate.net;
    bounds.most += weight * (rate.net + rate.past);
    return true;
  });
  if (!measured) return std::nullopt;
  return bounds;
}

std::optional<double> HeldPastBetween(const std::function<std::optional<HeldPlace>(double parameter)>& at,
                                      const std::vector<double>& cuts, int panels, double deeper) {
  double held = 0;
  const bool measured = SumOnPanels(cuts, panels, [&](double t, double weight) {
    const std::optional<HeldPlace> place = at(t);
    if (!place) return false;
    held -= weight * PastRate(HeldLoop(place->section), place->section, place->bend, place->speed, deeper);
    return true;
  });
  if (!measured) return std::nullopt;
  return held;
}

namespace {

// A plane across the edge at a turn: its point and the edge's direction.
struct TurnPlane {
  gp_Pnt at;
  gp_Dir along;
  double Ahead(const gp_Pnt& p) const { return gp_Vec(at, p).Dot(gp_Vec(along)); }
};

// The stretches between turns: the planes at each one's ends (none at an
// open edge's ends) and which are next to which.
class TurnStretches {
 public:
  TurnStretches(std::vector<TurnPlane> planes, std::vector<double> turns, bool closed)
      : planes_(std::move(planes)), turns_(std::move(turns)), closed_(closed) {}
  // Round a closed edge without turns (a circle's sections meet only at
  // its centre), one stretch without ends.
  std::size_t Count() const { return closed_ ? std::max<std::size_t>(1, turns_.size()) : turns_.size() + 1; }
  // The stretch holding the parameter: round a closed edge the last runs
  // from the last turn on through the first cut to the first turn.
  std::size_t Of(double t) const {
    const std::size_t passed = std::upper_bound(turns_.begin(), turns_.end(), t) - turns_.begin();
    if (!closed_ || turns_.empty()) return passed;
    return passed == 0 ? turns_.size() - 1 : passed - 1;
  }
  const TurnPlane* Start(std::size_t s) const {
    if (closed_) return planes_.empty() ? nullptr : &planes_[s];
    return s == 0 ? nullptr : &planes_[s - 1];
  }
  const TurnPlane* End(std::size_t s) const {
    if (closed_) return planes_.empty() ? nullptr : &planes_[(s + 1) % planes_.size()];
    return s == turns_.size() ? nullptr : &planes_[s];
  }
  bool Next(std::size_t a, std::size_t b) const {
    if (!closed_) return a == b || a + 1 == b || b + 1 == a;
    const std::size_t n = Count();
    return a == b || (a + 1) % n == b || (b + 1) % n == a;
  }

 private:
  std::vector<TurnPlane> planes_;
  std::vector<double> turns_;
  bool closed_;
};

}  // namespace

std::optional<HeldBounds> HeldAcrossCreases(const std::function<std::optional<HeldPlace>(double parameter)>& at,
                                            const std::vector<double>& cuts, const std::vector<double>& turns,
                                            bool closed, int panels) {
  if (cuts.size() < 2 || (closed && turns.size() == 1)) return std::nullopt;
  std::vector<TurnPlane> planes;
  for (const double turn : turns) {
    const std::optional<HeldPlace> place = at(turn);
    if (!place) return std::nullopt;
    planes.push_back({place->section.corner, place->section.along});
  }
  // No panel straddles a turn.
  std::vector<double> stretches(cuts);
  for (const double turn : turns)
    if (turn > cuts.front() && turn < cuts.back()) stretches.push_back(turn);
  std::sort(stretches.begin(), stretches.end());
  const TurnStretches chains(std::move(planes), turns, closed);
  HeldBounds bounds;
  const bool measured = SumOnPanels(stretches, panels, [&](double t, double weight) {
    const std::optional<HeldPlace> place = at(t);
    if (!place) return false;
    const HeldSection& section = place->section;
    const gp_Vec& bend = place->bend;
    const std::vector<gp_Pnt> loop = HeldLoop(section);
    const std::vector<gp_Pnt> front =
        KeptWhere(loop, [&](const gp_Pnt& p) { return 1 - bend.Dot(gp_Vec(section.corner, p)); });
    const auto rate = [&](const std::vector<gp_Pnt>& part) { return RateOf(part, section, bend, place->speed); };
    const double held = rate(front);
    double across = 0;
    const std::size_t chain = chains.Of(t);
    if (const TurnPlane* start = chains.Start(chain))
      across += rate(KeptWhere(front, [&](const gp_Pnt& p) { return -start->Ahead(p); }));
    if (const TurnPlane* end = chains.End(chain))
      across += rate(KeptWhere(front, [&](const gp_Pnt& p) { return end->Ahead(p); }));
    for (std::size_t other = 0; other < chains.Count(); ++other) {
      if (chains.Next(chain, other)) continue;
      std::vector<gp_Pnt> inside = front;
      if (const TurnPlane* start = chains.Start(other))
        inside = KeptWhere(inside, [&](const gp_Pnt& p) { return start->Ahead(p); });
      if (const TurnPlane* end = chains.End(other))
        inside = KeptWhere(inside, [&](const gp_Pnt& p) { return -end->Ahead(p); });
      across += rate(inside);
    }
    bounds.least += weight * (held - across);
    bounds.most += weight * (held - PastRate(loop, section, bend, place->speed, 0));
    return true;
  });
  if (!measured) return std::nullopt;
  return bounds;
}

}  // namespace kern::detail
