#include "cad_entities/surfaces/SplineFaces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Topology.h"

namespace {

bool Coincide(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.z - b.z) < 1e-6;
}

std::size_t At(const NurbSurfData& net, int i, int j) {
  return static_cast<std::size_t>(i) * static_cast<std::size_t>(net.countV) + static_cast<std::size_t>(j);
}

bool ColumnCollapsed(const NurbSurfData& net, int column, int neighbour) {
  for (int i = 0; i < net.countU; ++i)
    if (!Coincide(net.controlPoints[At(net, i, column)], net.controlPoints[At(net, i, neighbour)])) return false;
  return true;
}

bool RowCollapsed(const NurbSurfData& net, int row, int neighbour) {
  for (int j = 0; j < net.countV; ++j)
    if (!Coincide(net.controlPoints[At(net, row, j)], net.controlPoints[At(net, neighbour, j)])) return false;
  return true;
}

template <class Keep>
void Filter(NurbSurfData& net, Keep keep) {
  std::vector<Pt3D> points;
  std::vector<double> weights;
  const bool weighted = net.weights.size() == net.controlPoints.size();
  for (int i = 0; i < net.countU; ++i)
    for (int j = 0; j < net.countV; ++j) {
      if (!keep(i, j)) continue;
      points.push_back(net.controlPoints[At(net, i, j)]);
      if (weighted) weights.push_back(net.weights[At(net, i, j)]);
    }
  net.controlPoints = std::move(points);
  if (weighted) net.weights = std::move(weights);
}

void DropKnot(std::vector<double>& knots, int& count, std::size_t index) {
  knots.erase(knots.begin() + static_cast<std::ptrdiff_t>(index));
  count = static_cast<int>(knots.size());
}

void DropColumn(NurbSurfData& net, int column, std::size_t knot) {
  Filter(net, [column](int, int j) { return j != column; });
  --net.countV;
  DropKnot(net.knotsV, net.knotCountV, knot);
}

void DropRow(NurbSurfData& net, int row, std::size_t knot) {
  Filter(net, [row](int i, int) { return i != row; });
  --net.countU;
  DropKnot(net.knotsU, net.knotCountU, knot);
}

void ReportFailure(const kern::Outcome& outcome, bool report) {
  if (report) AcisReportOutcome(outcome, nullptr, nullptr);
}

short HandOver(kern::BodyPtr& sheet, EntData* result) {
  for (const kern::Ref& face : kern::Faces(*sheet)) kern::SetSides(face, 2);
  return ReplaceAcisEntity(result, sheet.release(), 0) ? 1 : 0;
}

short FaceOfRecord(const NurbSurfData& record, EntData* result, bool report) {
  if (!result) return 0;
  if (const std::string problem = record.Problem(); !problem.empty()) {
    ReportFailure(kern::Fail(kern::err::BadArgument, "The NURBS surface is inconsistent: " + problem + "."), report);
    return 0;
  }
  kern::BodyPtr sheet;
  const kern::Outcome made = kern::FaceFromNurbs(KernelNurbs(record), sheet);
  if (!made.ok()) {
    ReportFailure(made, report);
    return 0;
  }
  return HandOver(sheet, result);
}

}  // namespace

void RemoveDegenerateControlRows(NurbSurfData& net) {
  if (!net.Problem().empty()) return;
  net = net.WithFullKnots();
  const auto lastV = [&] { return net.countV - 1; };
  const auto lastU = [&] { return net.countU - 1; };
  if (net.countV > net.degreeV + 1 && ColumnCollapsed(net, 0, 1))
    DropColumn(net, 0, static_cast<std::size_t>(net.degreeV + 1));
  if (net.countV > net.degreeV + 1 && ColumnCollapsed(net, lastV(), lastV() - 1))
    DropColumn(net, lastV(), static_cast<std::size_t>(net.knotCountV - net.degreeV - 2));
  if (net.countU > net.degreeU + 1 && RowCollapsed(net, 0, 1))
    DropRow(net, 0, static_cast<std::size_t>(net.degreeU + 1));
  if (net.countU > net.degreeU + 1 && RowCollapsed(net, lastU(), lastU() - 1))
    DropRow(net, lastU(), static_cast<std::size_t>(net.knotCountU - net.degreeU - 2));
}

short SplineFaceFromControlPoints(const NurbSurfData& net, EntData* result, short removeDegenerate) {
  if (net.controlPoints.empty()) return 0;
  NurbSurfData copy = net;
  if (removeDegenerate) RemoveDegenerateControlRows(copy);
  return FaceOfRecord(copy, result, true);
}

short NurbDataToSurfaceEntity(const NurbSurfData* record, EntData* result) {
  return record ? FaceOfRecord(*record, result, true) : 0;
}

short NurbDataReplaceSurface(EntData* entity, const NurbSurfData* record) {
  if (!entity || !record || !GetAcisEntity(entity)) return 0;
  return FaceOfRecord(*record, entity, false);
}

short FitSplineFace(int uCount, int vCount, double tolerance, const std::vector<Pt3D>* points, ASurfClass* result) {
  if (!result) return 0;
  std::vector<Pt3D> own;
  if (!points) {
    tolerance = result->RealParams[0];
    uCount = result->Options[1];
    vCount = result->Options[0];
    if (uCount < 1 || vCount < 1 || result->GetNumDefPoints() != uCount * vCount) return 0;
    own.resize(static_cast<std::size_t>(uCount) * static_cast<std::size_t>(vCount));
    for (std::size_t k = 0; k < own.size(); ++k) result->GetPts(&own[k], static_cast<int>(k));
    points = &own;
  }
  std::vector<kern::Pt> grid;
  grid.reserve(points->size());
  for (const Pt3D& p : *points) grid.push_back({p.x, p.y, p.z});
  kern::BodyPtr sheet;
  if (!kern::FitFace(grid, uCount, vCount, tolerance, sheet).ok()) return 0;
  return HandOver(sheet, result);
}
