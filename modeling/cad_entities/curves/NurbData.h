#pragma once
// The complete NURBS form of one curve: degree, rational flag, control points
// with their weights, knots and parameter range, and its record in the model
// file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/stream/ModelStream.h"
#include "math/pt3d.h"

struct NurbData {
  // Carried values, written and read but never interpreted.
  std::int16_t reserved0 = 0;
  std::int16_t reserved1 = 0;
  std::int16_t degree = 0;
  std::int16_t rational = 0;
  // As many weights as control points; all 1 for a polynomial curve.
  std::vector<Pt3D> controlPoints;
  std::vector<double> weights;
  std::vector<double> knots;
  double paramStart = 0;
  double paramEnd = 0;

  std::int16_t NumControlPoints() const { return static_cast<std::int16_t>(controlPoints.size()); }
  std::int16_t NumKnots() const { return static_cast<std::int16_t>(knots.size()); }

  void Clear() { *this = NurbData{}; }
  // A new record holding a deep copy.
  std::unique_ptr<NurbData> Copy() const { return std::make_unique<NurbData>(*this); }
  // Runs the curve the other way: control points and weights in reverse
  // order, knots mirrored within their range (k'[i] = a + b - k[m-1-i]).
  void Reverse();
  // A clamped knot vector (full form) of the degree for the count of
  // control points, its inner knots evenly spaced in 0 .. 1.
  static std::vector<double> ClampedUniformKnots(int points, int degree);
  // Why the record cannot make a curve; empty when it can.
  std::string Problem() const;

  // 101.
  short Write(ModelStream* stream, short kind) const;
  // 101 read; 100 for a record of another version, whose items cannot be
  // told apart (nothing more is read and the record stays cleared: its owner
  // passes over the rest of its own record); 102 when the counts do not fit
  // the stream.
  short Read(ModelStream* stream, short kind);
};
