#include "kernel/src/SectionHeld.h"

#include <array>
#include <cmath>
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

}  // namespace

HeldArea HeldBySection(const HeldSection& section) {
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
  for (int k = 0; k < kPoints; ++k) loop.push_back(Quadratic(arc, double(k) / kPoints, arcWeight));
  for (int k = 0; k < kPoints; ++k) loop.push_back(Quadratic(right, double(k) / kPoints, 1));
  for (int k = kPoints; k > 0; --k) loop.push_back(Quadratic(left, double(k) / kPoints, 1));
  // The shoelace sums in the plane, about the corner.
  double twice = 0;
  gp_Vec moment;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const gp_Vec a(section.corner, loop[i]), b(section.corner, loop[(i + 1) % loop.size()]);
    const double cross = a.Crossed(b).Dot(gp_Vec(section.along));
    twice += cross;
    moment += (a + b) * (cross / 6);
  }
  HeldArea held;
  held.area = std::fabs(twice) / 2;
  held.moment = twice < 0 ? -moment : moment;
  return held;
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

}  // namespace kern::detail
