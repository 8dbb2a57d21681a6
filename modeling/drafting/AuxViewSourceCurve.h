#pragma once
// The source edge of a drawing-view line: what a line that a drawing view
// made for an edge of a model solid stands for.
class EntData;
struct Pt3D;

constexpr int kAuxViewCircularEdge = 10;

// 10 with the edge's centre, radius, normal and sweep (degrees) when the
// line (kind 9, subtype 2) stands for a circular solid edge; 0 otherwise.
// Drawing views do not record their lines' source edges yet, so every line
// answers 0 for now and the outputs stay as they were.
int AuxView_SourceCurveKind(const EntData* line, Pt3D* centre, double* radius, Pt3D* normal, double* sweep);
