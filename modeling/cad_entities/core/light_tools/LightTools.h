#pragma once
// The "Light:" palette (command group 112) and its tools: distant, spot and
// point lights from clicked points, line lights between two points or along
// a picked curve (with an optional tube solid around them), rectangular area
// lights from three points or on a picked surface, mesh or solid, and the
// command that edits the model's ambient light. One undo step per light
// takes back the light and everything made with it.
#include <cstdint>

#include "math/RGBColor.h"
#include "math/pt3d.h"

class EntData;
class LightClass;
class PopUpClass;
struct InputEvent;

extern PopUpClass* LightPalette;

constexpr short kLightToolGroup = 112;
constexpr double kLightToolIntensity = 0.75;
// A spot light's direction must be longer than this.
constexpr double kSpotMinDirection = 0.0001;
// Tube radii, inches.
constexpr double kTwoPointTubeRadius = 0.15;
constexpr double kCurveTubeRadius = 0.2;

// flag non-zero: builds and registers the palette; 0 does nothing. 1.
std::int16_t RegisterLightToolPopup(std::int16_t flag);
// Runs the tool of the palette's selected item.
void DoLightTool();

// The face a light's position was snapped onto: its normal, turned to the
// side it was clicked from, and how far a light clicked there is lifted.
struct LightFaceSnap {
  bool onFace = false;
  Pt3D normal;
  double lift = 0;
};
// What the drafting assistant's snap says of the point: on a face, with the
// lift of FaceLiftDistance for the body hit, or not.
LightFaceSnap LightFaceSnapOf(const Pt3D& point);
// How far a light clicked onto a face of the body is lifted: a quarter of the
// body's box diagonal, at most a quarter of the current view's width, never 0.
double FaceLiftDistance(EntData* body);

// One distant, point or spot light from its two points (a point light's
// second point is the origin), selected and recorded; 0 when none is made
// (a spot light whose direction is not longer than kSpotMinDirection). A
// point or spot light whose position is on a face sits the snap's lift above
// it along the face's normal, where it lights the face and what stands
// round it; a spot light without a target of its own there aims back at
// the clicked point.
std::int16_t PlacePointLight(std::uint8_t kind, const Pt3D& position, const Pt3D& target,
                             const LightFaceSnap& snap = {});
void CreateDistantLight();
void CreateSpotLight();
void CreatePointLight();
void CreateLineLight();
void CreateLineLightFromCurve();
void CreateAreaLight();
void CreateAreaLightFromSurface();

// The rubber bands of the line and area tools: the light they build is the
// input's tracked light (LightToolTracked). 1.
std::int16_t TrackLineLight(InputEvent* event, Pt3D point, std::int16_t mode);
std::int16_t TrackAreaLight(InputEvent* event, Pt3D point, std::int16_t mode);
// The light the input's rubber band built; null before the band has one.
LightClass* LightToolTracked(const InputEvent* event);
// Takes the light out of the input (the caller owns it then).
LightClass* TakeLightToolTracked(InputEvent* event);

// Appends and records the area light in its own undo step; 0 when there is
// no light or it has no points.
std::int16_t FinishAreaLight(LightClass* light);

// The render-properties record of a new line or area light, carrying the
// light material of the materials folder with the light's colour; recorded
// in the open undo group.
void AttachLightMaterial(LightClass* light);
// The tube radius of the curve tool for a length unit: 0.2 inches, or 2 mm
// or 2 × 0.1 cm converted to inches in millimetre or centimetre documents.
double CurveTubeRadius(short unit);
// The tube around the line light: a pipe solid of the radius, owned by the
// light, regenerated and recorded. The two-point tool's tube follows a new
// line entity made along the light. When the pipe cannot be built the open
// undo group is taken back at once and the tube is removed. 1 when built.
std::int16_t BuildLightTube(LightClass* light, EntData* curve, double radius);

// The first ambient light of the current list that is not deleted.
LightClass* FindAmbientLight();
// View item 60: the light source dialog on the ambient light's colour and
// intensity; on OK the light changes or is made. 1.
std::int16_t EditAmbientLight();
// The model's ambient light given the colour and intensity, made when the
// model has none; one undo step, which gives an edited light back its
// previous settings. The light.
LightClass* ApplyAmbientLight(const RGBColor& colour, double intensity);

// What the render side supplies to the tools. The emitter hook makes a
// record a light emitter's; the dialog hook edits a colour and intensity
// (true on OK); the ambient intensity gives the default of a model without
// an ambient light. Null entries: a plain record, no dialog ("not
// available"), 0.2.
struct LightToolHooks {
  void (*setLightEmitterProps)(EntData* record, const RGBColor& colour) = nullptr;
  bool (*lightSourceDialog)(RGBColor* colour, double* intensity) = nullptr;
  double (*defaultAmbientIntensity)() = nullptr;
};
void SetLightToolHooks(const LightToolHooks& hooks);
const LightToolHooks& GetLightToolHooks();
