#pragma once
// Volumes, mass properties, planar section properties and point tests.
#include <array>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"
#include "kernel/ShapeDescriptors.h"

namespace kern {

struct MassProps {
  double volume = 0;
  Pt centroid;
  // Inertia tensor about the centroid, unit density.
  std::array<std::array<double, 3>, 3> inertia{};
  std::array<double, 3> principalMoments{};
  std::array<Pt, 3> principalAxes{};
  // Relative accuracy reached.
  double accuracy = 0;
};

// Volume of the body's solids (0 for a body without any); relativeAccuracy
// above 0, for example 0.001.
Outcome Volume(const Body& body, double relativeAccuracy, double& volume);
Outcome MassProperties(const Body& body, double relativeAccuracy, MassProps& out);

struct PlanarProps {
  double area = 0;
  Pt centroid;
  std::array<double, 2> moments{};  // principal second moments of area
  std::array<Pt, 2> axes{};         // their axes, in the face's plane
};

// Section properties of a planar face; a face on any other surface is
// refused with BadArgument.
Outcome PlanarFaceProperties(const Ref& face, double relativeAccuracy, PlanarProps& out);
// The same of a region of several faces taken together; refused with
// BadArgument unless every face is planar and all lie in one plane.
Outcome PlanarRegionProperties(const std::vector<Ref>& faces, double relativeAccuracy, PlanarProps& out);

enum class PointRelation { Inside, Boundary, Outside };

// Where the point lies against the body: inside or outside its solids, or on
// its faces, edges or vertices (within tolerance). Bodies without solids
// have no inside.
Outcome Classify(const Body& body, const Pt& point, double tolerance, PointRelation& out);

}  // namespace kern

namespace kern {

// Face uses of edges (coedges) and face boundaries (loops) of the body.
int CoedgeCount(const Body& body);
int LoopCount(const Body& body);

}  // namespace kern
