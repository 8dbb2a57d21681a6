/*
 * Saves and restores bodies by way of StoredBody records: Collect and Rebuild convert between the
 * two, and the chosen text or binary form deals with the stream. SAT is refused in both directions
 * before the stream is touched.
 */
#include "kernel/Storage.h"

#include "kernel/Kernel.h"
#include "kernel/src/Guard.h"
#include "kernel/src/StorageForms.h"

namespace kern {

using namespace detail;

Outcome SaveBodies(const std::vector<const Body*>& bodies, std::ostream& out, DataFormat format) {
  if (format == DataFormat::Sat) return Fail(err::SatUnavailable, "SAT kernel data cannot be written.");
  return Guard([&]() -> Outcome {
    std::vector<StoredBody> stored;
    stored.reserve(bodies.size());
    for (const Body* body : bodies) {
      // A null body fails the whole save, and since all bodies are collected first, nothing has
      // been written by then.
      if (body == nullptr) return Fail(err::BadArgument, "A body to save is missing.");
      stored.push_back(Collect(*body));
    }
    if (format == DataFormat::Binary)
      WriteBinary(stored, FileUnits(), out);
    else
      WriteText(stored, FileUnits(), out);
    // The writers return nothing, so a failed write shows only in the stream's state.
    if (!out) return Fail(err::Failed, "The kernel data could not be written.");
    return {};
  });
}

Outcome RestoreBodies(std::istream& in, DataFormat format, std::vector<BodyPtr>& out) {
  if (format == DataFormat::Sat) return Fail(err::SatUnavailable, "SAT kernel data cannot be read.");
  return Guard([&]() -> Outcome {
    std::vector<StoredBody> stored;
    double units = InchUnits;
    Outcome read = format == DataFormat::Binary ? ReadBinary(in, stored, units) : ReadText(in, stored, units);
    if (!read.ok()) return read;
    std::vector<BodyPtr> restored;
    for (const StoredBody& body : stored) {
      BodyPtr rebuilt;
      if (Outcome o = Rebuild(body, rebuilt); !o.ok()) return o;
      restored.push_back(std::move(rebuilt));
    }
    // Units and bodies take effect only once every body is rebuilt; a failure before this changes
    // neither.
    SetFileUnits(units);
    for (BodyPtr& body : restored) out.push_back(std::move(body));
    return {};
  });
}

}  // namespace kern
