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
  // Sets the pen to the selection colour, and back to the indexed colour 0.
  void (*beginHighlight)() = nullptr;
  void (*endHighlight)() = nullptr;
};
void SetKernelDrawHooks(const KernelDrawHooks& hooks);

// The straight segments an edge is drawn with, by its curve kind (1
// straight: 2, 2 ellipse: 32, 11 spline: 42, else 0); the display level of
// the entity, when one is given, scales them (level 0: 4, 1: half, 3:
// double, 4 and 5: triple), a straight line keeps 2.
int CurveSegmentCount(int curveKind, const EntData* entity);

// Samples the edge along its own direction into the shared point buffer
// (never more points than it holds) and draws or appends them; a spline's
// even steps are halved where their chords stray from it by more than an
// ellipse's of the same level would from a circle as long. 1 when done;
// 0 without a buffer, for an edge without a curve, or a kind without samples.
short DrawAcisEdge(const kern::Ref& edge, EntData* target, std::int16_t flag);
// What a display target's points carry besides the edges: the silhouette
// mode and the isoline counts the entity asks for. Without a target (or for
// an entity without such settings) both counts are 0 and the mode is left
// as the caller set it.
void GetSurfaceDisplayModes(const EntData* target, short* silhouetteMode, short* uCount, short* vCount);

// Every edge of the body; a body without edges marks its vertices. With a
// target, also the isolines and silhouettes of every face the target's
// display settings ask for.
void DrawEntityTopology(kern::Body* body, EntData* target);
// A single face (its bounding edges) or edge of a body, without a target.
// 1 when something was drawn.
short DrawAcisItem(const kern::Ref& item);
// The arrow marker at the point in the selection colour; 1 when drawn.
short DrawAcisPointMarker(const Pt3D& point);
// The polylines of the body's edges alone, sampled by the target's display
// level, gathered instead of drawn.
std::vector<std::vector<Pt3D>> SampleAcisEdges(kern::Body* body, EntData* target);
// Everything DrawEntityTopology would append for the target, gathered instead.
std::vector<std::vector<Pt3D>> SampleAcisEntity(kern::Body* body, EntData* target);
// The same as pairs of segment ends, as display points of kind segments.
std::vector<Pt3D> AcisEntitySegments(kern::Body* body, EntData* target);
// Makes those pairs the target's display points (none without a body).
void AssignKernelDisplayPoints(EntData* target, kern::Body* body);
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

// Draws the first face of the entity's body with the id, or else its first
// edge with the id (a face wins when both carry it); with highlight set, in
// the selection colour. 1 when something was drawn; 0 without a body or
// when no face or edge carries the id.
short DrawTopologyById(int id, EntData* entity, short highlight);
// Draws the entity's body, when it has one, with the current pen. Always 0.
short DrawBoundKernelEntity(EntData* entity);
