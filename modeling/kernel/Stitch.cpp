/*
 * Gathers the faces of all sheets into one compound body, carries the sheets' attributes over to
 * it and lets Heal do the sewing with the given tolerance. The result reaches out only when both
 * stages succeed.
 */
#include "kernel/Stitch.h"

#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include "kernel/Heal.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

Outcome Stitch(const std::vector<const Body*>& sheets, double tolerance, BodyPtr& out) {
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(tolerance > 0)) return Fail(err::BadArgument, "The stitching tolerance must be above 0.");
  BodyPtr gathered;
  Outcome outcome = Guard([&]() -> Outcome {
    BRep_Builder builder;
    TopoDS_Compound faces;
    builder.MakeCompound(faces);
    std::vector<const BodyData*> inputs;
    int count = 0;
    for (const Body* sheet : sheets) {
      if (!sheet) continue;
      inputs.push_back(&Data(*sheet));
      for (TopExp_Explorer ex(Data(*sheet).shape, TopAbs_FACE); ex.More(); ex.Next(), ++count)
        builder.Add(faces, ex.Current());
    }
    // Null sheets and sheets without faces add nothing, so a list of only those ends here.
    if (count == 0) return Fail(err::EmptyBody);
    gathered = MakeBody(faces);
    CarryAttributes(inputs, nullptr, Data(*gathered));
    return {};
  });
  if (!outcome.ok()) return outcome;
  // The healing sews a private copy: the sheets' own items are never touched.
  HealReport report;
  outcome = Heal(*gathered, HealSettings{tolerance, 0.0, false}, report);
  if (!outcome.ok()) return outcome;
  out = std::move(gathered);
  return {};
}

}  // namespace kern
