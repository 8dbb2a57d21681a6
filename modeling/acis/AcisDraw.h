#pragma once
// Kernel edges sampled into polylines in model space: drawn in the current
// window, or appended to the display points of a solid or kernel surface.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// The drawing layer's side of kernel drawing; installed by the shell. Without
// it nothing is drawn (appending to a display target still needs its hook).
struct KernelDrawHooks {
  bool (*drawPolyline)(int count, const Pt3D* points) = nullptr;
  void (*drawArrowAt)(const Pt3D& point) = nullptr;
  // Appends one polyline to the target's display points.
  bool (*appendDisplayPolyline)(EntData* target, int count, const Pt3D* points) = nullptr;
};
void SetKernelDrawHooks(const KernelDrawHooks& hooks);

// Samples of an edge by its curve kind (1 straight: 2, 2 ellipse: 32, 11
// spline: 42, else 0); a target's display level scales them (level 0: 4,
// 1: half, 3: double, 4 and 5: triple), a straight line keeps 2.
int EdgeSampleCount(int curveKind, int level);

// Samples the edge along its own direction into the shared point buffer
// (never more points than it holds) and draws or appends them. 1 when done;
// 0 without a buffer, for an edge without a curve, or a kind without samples.
short DrawAcisEdge(const kern::Ref& edge, EntData* target, std::int16_t flag);
// Every edge of the body; a body without edges marks its vertices.
void DrawAcisEntity(kern::Body* body, EntData* target);
// The polylines DrawAcisEntity would draw or append for the body (its
// edges, sampled by the target's display level), gathered instead.
std::vector<std::vector<Pt3D>> SampleAcisEdges(kern::Body* body, EntData* target);
// The same as pairs of segment ends, as display points of kind segments.
std::vector<Pt3D> AcisEdgeSegments(kern::Body* body, EntData* target);
// Makes those pairs the target's display points (none without a body).
void AssignEdgeDisplayPoints(EntData* target, kern::Body* body);
// Silhouette segments of a face seen from the current view: mode 1 only on
// cones, cylinders, spheres and tori, any other non-zero mode on every face,
// 0 none. 1 when computed.
short DrawFaceSilhouettes(const kern::Ref& face, EntData* target, short mode);
// Isolines of a face, clipped to it: count lines across u and count in v.
short DrawFaceIsolines(const kern::Ref& face, EntData* target, int uCount, int vCount);

// A wire body of straight segments through 20 points spaced evenly along
// the edge; null for an edge without a curve or one that closes on itself
// within a point.
kern::BodyPtr EdgePolylineWire(const kern::Ref& edge);
// Advances the busy cursor while the kernel works. Answers 0.
int ShowKernelBusy();
