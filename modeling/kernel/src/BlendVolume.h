#pragma once
// Whether a blend's boolean moved the body's volume the way its region
// must: a region taken off a convex edge takes material, one joined at a
// concave edge adds it, and neither by more than the region holds.
#include <TopoDS_Shape.hxx>

#include "kernel/Outcome.h"

namespace kern::detail {

// The change of volume from before to after, integrated over the faces the
// step changed alone (the faces both share cancel), and the measure's own
// error on them: how far the same change measured from a second point
// differs (the faces changed on both sides close on one another, so that
// exactly it would not).
struct VolumeChange {
  double change = 0;
  double error = 0;
  // The size of the terms summed, for the measure's rounding.
  double scale = 0;
};
VolumeChange ChangeOfVolume(const TopoDS_Shape& before, const TopoDS_Shape& after);
// The same, its error the largest difference from the change measured from
// any corner of the faces' box: faces that fail to close on one another
// across the line from the middle to the one corner above are seen too
// (twice the work).
VolumeChange ChangeOfVolumeFromCorners(const TopoDS_Shape& before, const TopoDS_Shape& after);
// The change measured as the plain one is, each face's term to a coarser
// accuracy (as a region's own volume is): about half the work, and less
// again on spline faces.
VolumeChange RoughChangeOfVolume(const TopoDS_Shape& before, const TopoDS_Shape& after);

// Fails with NotDone, naming the edge, where a region taken (takes) raised
// the volume, or one joined lowered it, by more than the measure's error;
// with strict also where it did not move it the right way by more than
// that. (Regions that overlap may find their material taken before them:
// strict is for a whole blend of one kind.)
Outcome MovesVolume(const TopoDS_Shape& before, const TopoDS_Shape& after, bool takes, bool strict,
                    const Ref& edge = {});
// The same on a change already measured.
Outcome MovesVolume(const VolumeChange& measured, bool takes, bool strict, const Ref& edge = {});

// The volume a region holds (its faces measured as a change from nothing),
// and the measure's error on it.
VolumeChange VolumeHeld(const TopoDS_Shape& region);
// Fails with NotDone, naming the edge, where a region taken (takes) lowered
// the volume, or one joined raised it, by more than the region holds, past
// both measures' errors: a boolean that went wrong may take most of the
// body and leave it sound.
Outcome WithinRegion(const VolumeChange& step, const VolumeChange& region, bool takes, const Ref& edge = {});

}  // namespace kern::detail
