#pragma once
// What a view's generated curve was made from.
class EntData;
struct Pt3D;

// The solid whose edge the curve was generated from: for a curve of a view
// (a detail view asks its parent), the first solid source holding the
// curve's edge, else the last solid source looked at; the entity itself
// for one without owner, one that is no curve, or when no solid was looked at.
EntData* AuxViewSourceSolid(EntData* entity);
// The source query behind AuxViewSourceEdgeData (drafting/AuxViewSourceCurve.h).
int QueryAuxViewSourceEdge(const EntData* line, Pt3D* centre, double* radius, Pt3D* normal, double* sweep);
