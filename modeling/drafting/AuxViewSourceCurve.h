#pragma once
// The source edge of a drawing-view line: what a line that a drawing view
// made for an edge of a model solid stands for. The drawing views install
// the query; without them every line answers 0.
class EntData;
struct Pt3D;

constexpr int kAuxViewCircularEdge = 10;

// 10 with the edge's centre, radius, normal and sweep (degrees) when the
// line (kind 9) stands for a circular edge of the solid it was made from;
// 0 otherwise (the outputs given are cleared first).
int AuxViewSourceEdgeData(const EntData* line, Pt3D* centre, double* radius, Pt3D* normal, double* sweep);

using AuxViewSourceEdgeFn = int (*)(const EntData* line, Pt3D* centre, double* radius, Pt3D* normal, double* sweep);
void SetAuxViewSourceEdgeQuery(AuxViewSourceEdgeFn fn);
