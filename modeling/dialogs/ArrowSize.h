#pragma once
// The four linked ways of stating an arrow head: its length and width, and
// its side length (size) and full opening angle, all lengths in inches.
// Setting one value keeps the pen's other ones consistent.
struct ArrowSize {
  double length = 0, width = 0;

  double Size() const;
  // Degrees.
  double Angle() const;
  // Each answers false and changes nothing for a value it refuses: lengths
  // of 1e-6 or less, angles outside (1e-6, 180).
  bool SetLength(double value);
  bool SetWidth(double value);
  // The size keeps the angle, the angle keeps the size.
  bool SetSize(double value);
  bool SetAngle(double degrees);
};
