// The sun's colour through the air, and black-body colours.
#include <algorithm>
#include <cmath>

#include "renderkit/LiKit.h"

namespace {

// Optical depth of a vertical path at sea level for red, green and blue
// (about 650, 550 and 450 nm), mostly Rayleigh scattering (which goes with
// the wavelength to the power -4) and a little aerosol.
constexpr double kDepth[3] = {0.09, 0.15, 0.29};

// Relative air mass after Kasten and Young (1989).
double AirMass(double altitude) {
  const double h = std::max(altitude, 0.0);
  constexpr double kPi = 3.14159265358979323846;
  return 1.0 / (std::sin(h * kPi / 180.0) + 0.50572 * std::pow(h + 6.07995, -1.6364));
}

void Normalise(float rgb[3], const double c[3]) {
  const double most = std::max({c[0], c[1], c[2]});
  for (int k = 0; k < 3; ++k) rgb[k] = most > 0 ? static_cast<float>(std::clamp(c[k] / most, 0.0, 1.0)) : 0.0f;
}

}  // namespace

LiStatus LiSunColour(double altitude, float rgb[3]) {
  if (!rgb || !std::isfinite(altitude) || altitude > 90) return LI_ERR_RANGE;
  if (altitude <= 0) {
    rgb[0] = rgb[1] = rgb[2] = 0.0f;
    return LI_OK;
  }
  const double m = AirMass(altitude);
  const double c[3] = {std::exp(-kDepth[0] * m), std::exp(-kDepth[1] * m), std::exp(-kDepth[2] * m)};
  Normalise(rgb, c);
  return LI_OK;
}

// A fit of the Planck locus in sRGB, good to a few per cent from 1000 to
// 40000 kelvin.
LiStatus LiTemperatureColour(double kelvin, float rgb[3]) {
  if (!rgb || !std::isfinite(kelvin) || kelvin < 150 || kelvin > 20000) return LI_ERR_RANGE;
  const double t = std::max(kelvin, 1000.0) / 100.0;
  double c[3];
  c[0] = t <= 66 ? 255.0 : 329.698727446 * std::pow(t - 60, -0.1332047592);
  c[1] = t <= 66 ? 99.4708025861 * std::log(t) - 161.1195681661 : 288.1221695283 * std::pow(t - 60, -0.0755148492);
  c[2] = t >= 66 ? 255.0 : t <= 19 ? 0.0 : 138.5177312231 * std::log(t - 10) - 305.0447927307;
  for (double& v : c) v = std::clamp(v, 0.0, 255.0);
  Normalise(rgb, c);
  return LI_OK;
}
