#pragma once
// Fixed tolerances of the geometry code and guarded scalar functions: tiny
// arguments never reach a C function where they would produce noise or a
// domain error. Trigonometric wrappers take radians; every other angle that
// crosses a function boundary is in degrees.

namespace MathTol {
constexpr double kZero = 1e-14;            // guard of the wrappers; squared length of a zero vector
constexpr double kEqual = 1e-8;            // two doubles are equal
constexpr float kEqualF = 0.0001f;         // two floats are equal
constexpr double kLoose = 3.6e-05;         // edit-field values read back
constexpr double kCramer = 1e-11;          // determinant of a 3x3 solve
constexpr double kSingular = 1e-10;        // rows and pivots of the linear solver
constexpr double kHuge = 1e12;             // start of box and nearest-point searches
constexpr double kPoint = 1e-6;            // collinearity, feet, parallels, coincident points
constexpr double kLineDirection = 1e-9;    // squared length of a usable line direction
constexpr float kLineDirectionF = 1e-8f;   // the same for float points
constexpr double kCoarse = 0.0001;         // float feet, axis tests of the transform builders
constexpr double kParallelSegments = 1e-5;
constexpr double kWeight = 1e-7;           // smallest homogeneous weight divided by
}  // namespace MathTol

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// Comparisons: 1 when the values differ by the tolerance or more.
short MathDiffersBy(double a, double b, double tolerance);
short MathDiffersByF(float a, float b, float tolerance);
short MathDiffers(double a, double b);
short MathIsZero(double a);
short MathDiffersF(float a, float b);
// Angles in degrees: 3.6e-5 (a tenth of an arc second) or more apart.
short MathDiffersAngle(double a, double b);
short MathIsZeroF(float a);
short MathDiffersLoose(double a, double b);
short MathIsZeroLoose(double a);
short MathDiffersLooseF(float a, float b);
short MathIsZeroLooseF(float a);

double MathSqrt(double x);
double MathSin(double x);
double MathCos(double x);
double MathTan(double x);
void MathClampUnit(double* x);
double MathAcos(double x);
double MathAsin(double x);
double MathAtan(double x);
double MathAtan2(double y, double x);
// Arguments below the guard answer the logarithm of the guard.
double MathLog(double x);
double MathPow(double base, double exponent);
double MathFloor(double x);
double MathCeil(double x);
double MathModf(double x, double* fraction);
// Halves go away from zero.
double MathRound(double x);
double MathDet2(double a, double b, double c, double d);
// Cosine and sine of turns * 2 pi, exact at quarter turns.
void MathCosSinTurns(double turns, double* cosine, double* sine);

// Solves a_i0 x_0 + ... + a_i(n-1) x_(n-1) + c_i = 0 for n <= 8 unknowns;
// rows[i] points at n coefficients and the constant. Overwrites the rows and
// reorders the pointers; 0 when singular (values then unwritten).
short SolveLinearSystem(int n, double** rows, double* values);

// Floating-point exceptions: the drawing of facets masks them all while the
// driver runs and restores the caller's set on leaving.
int FpuMaskAllExceptions();
void FpuRestoreExceptionMask(int saved);
