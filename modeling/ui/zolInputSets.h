#pragma once
// The ready-made entry-box sets: a point, a distance with its components, a
// unit direction, an angle from two points and an angle through three.
// Coordinates and lengths are written in the document's length unit, angles
// in degrees; a control id of 0 leaves that label or box out.
#include "ui/zolInputSet.h"

// Three boxes X, Y and Z: what the coordinate and the vector sets share.
class zolInputSetTriple : public zolInputSet {
 public:
  std::int16_t OwnsControl(const zolControl* control) const override;
  std::int16_t OwnsControlId(std::int32_t id) const override;
  // Focus and select-all in the X box; nothing when it has none.
  void Activate(std::int16_t on) override;
  std::int16_t ClickControl(const zolControl* control) override;
  std::int16_t ClickControlId(std::int32_t id) override;

  // initial: the values become the boxes' initial values; else they are shown.
  void SetValues(const Pt3D& point, std::int16_t initial);
  void SetValues(double x, double y, double z, std::int16_t initial);
  // Reads the boxes asked for that exist; 1 when at least one was read.
  std::int16_t GetValues(double* x, double* y, double* z) const;

  InputField& Field(int index) { return fields[index]; }

  InputField fields[3];

 protected:
  zolInputSetTriple(zolDialog* dialog, std::int16_t enabled, std::int16_t kind, const char* prompt,
                    std::int32_t headingId, std::int32_t xLabel, std::int32_t xEdit, std::int32_t yLabel,
                    std::int32_t yEdit, std::int32_t zLabel, std::int32_t zEdit);
};

class zolInputSetXYZ : public zolInputSetTriple {
 public:
  zolInputSetXYZ(zolDialog* dialog, std::int16_t enabled, std::int32_t headingId, std::int32_t xLabel,
                 std::int32_t xEdit, std::int32_t yLabel, std::int32_t yEdit, std::int32_t zLabel, std::int32_t zEdit);

  std::int16_t Pick() override;
  // On: picked points are shown in the work plane's own frame.
  void SetPlaneCoords(std::int16_t on) { planeCoords = on; }

  std::int16_t planeCoords = 0;
};

class zolInputSetLength : public zolInputSet {
 public:
  zolInputSetLength(zolDialog* dialog, std::int16_t enabled, std::int32_t headingId, std::int32_t lengthLabel,
                    std::int32_t lengthEdit, std::int32_t dxLabel, std::int32_t dxEdit, std::int32_t dyLabel,
                    std::int32_t dyEdit, std::int32_t dzLabel, std::int32_t dzEdit);

  std::int16_t Pick() override;
  std::int16_t OwnsControl(const zolControl* control) const override;
  std::int16_t OwnsControlId(std::int32_t id) const override;
  void Activate(std::int16_t on) override;
  // The length field makes the kind 2, a component field 3.
  std::int16_t ClickControl(const zolControl* control) override;
  std::int16_t ClickControlId(std::int32_t id) override;

  InputField& Field(int index) { return fields[index]; }

  double length = 0;
  // Length, dX, dY, dZ.
  InputField fields[4];
};

// A unit direction from two picked points.
class zolInputSetVector : public zolInputSetTriple {
 public:
  zolInputSetVector(zolDialog* dialog, std::int16_t enabled, std::int32_t headingId, std::int32_t xLabel,
                    std::int32_t xEdit, std::int32_t yLabel, std::int32_t yEdit, std::int32_t zLabel,
                    std::int32_t zEdit);

  std::int16_t Pick() override;
};

class zolInputSetAngle : public zolInputSet {
 public:
  // Without a prompt the set asks for a direction.
  zolInputSetAngle(zolDialog* dialog, std::int16_t enabled, std::int32_t headingId, std::int32_t angleLabel,
                   std::int32_t angleEdit, std::int32_t secondLabel, std::int32_t secondEdit,
                   const char* promptText = nullptr);

  std::int16_t Pick() override;
  std::int16_t OwnsControl(const zolControl* control) const override;
  std::int16_t OwnsControlId(std::int32_t id) const override;
  void Activate(std::int16_t on) override;
  // Only the angle field answers; the second field's controls do not.
  std::int16_t ClickControl(const zolControl* control) override;
  std::int16_t ClickControlId(std::int32_t id) override;

  InputField& Field(int index) { return fields[index]; }

  double angle = 0;
  // Angle, second angle.
  InputField fields[2];
};

class zolInputSetAngle3Pt : public zolInputSetAngle {
 public:
  zolInputSetAngle3Pt(zolDialog* dialog, std::int16_t enabled, std::int32_t headingId, std::int32_t angleLabel,
                      std::int32_t angleEdit, std::int32_t secondLabel, std::int32_t secondEdit);

  // 0 when two of the three points coincide: nothing is written.
  std::int16_t Pick() override;
};
