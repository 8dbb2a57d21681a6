#pragma once
// Lines of constant surface parameter across a face, clipped to the face.
#include <array>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// uCount lines of constant u and vCount of constant v, evenly inside the
// face's parameter box, each sampled and cut where it leaves the face into
// polylines in model space.
Outcome Isolines(const Ref& face, int uCount, int vCount, std::vector<std::vector<Pt>>& out);

}  // namespace kern

namespace kern {

// The same lines as free edges on the surface's own iso curves, one per
// piece inside the face, in model space.
Outcome IsolineEdges(const Ref& face, int uCount, int vCount, std::vector<BodyPtr>& out);

// The pieces inside the face of one iso line, at the fraction of the face's
// parameter box: constant u (running along v) or constant v (along u).
Outcome IsoEdgesAt(const Ref& face, bool constantU, double fraction, std::vector<BodyPtr>& out);

// A free edge on an ellipse: centre, normal, major axis (its length is the
// major radius), minor/major ratio in (0, 1], from parameter t0 to t1
// (radians; equal ends a full turn).
Outcome EllipseEdge(const Pt& centre, const Pt& normal, const Pt& majorAxis, double ratio, double t0, double t1,
                    BodyPtr& out);

}  // namespace kern

namespace kern {

// Where the face turns away from the eye: its silhouette as short straight
// segments (pairs of points) in model space, found on a grid over the face's
// parameters. Parallel views look from eye towards target; perspective ones
// from the eye point itself. Planar faces have none.
Outcome Silhouettes(const Ref& face, const Pt& eye, const Pt& target, bool perspective,
                    std::vector<std::array<Pt, 2>>& out);

}  // namespace kern

namespace kern {

// The same silhouettes as free edges in model space: the segments joined
// end to end into runs, a run of one segment a straight edge, a longer one
// a cubic spline fitted through its points (closed where the run closes).
Outcome SilhouetteEdges(const Ref& face, const Pt& eye, const Pt& target, bool perspective, std::vector<BodyPtr>& out);

}  // namespace kern
