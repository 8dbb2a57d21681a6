#include "kernel/exchange/StepTransfer.h"

#include <STEPCAFControl_ActorWrite.hxx>
#include <XSControl_Controller.hxx>
#include <XSControl_WorkSession.hxx>

#include "kernel/src/BodyData.h"

namespace kern::detail {

namespace {

// The translator's writer of compounds in its document mode, where a
// compound is a shape of its own and not an assembly, for as long as the
// scope lasts: the writer is shared by every STEP write of the program.
class CompoundsAsShapes {
 public:
  explicit CompoundsAsShapes(const Handle(XSControl_WorkSession) & session)
      : actor_(Handle(STEPCAFControl_ActorWrite)::DownCast(session->NormAdaptor()->ActorWrite())) {
    if (!actor_.IsNull()) actor_->SetStdMode(Standard_False);
  }
  ~CompoundsAsShapes() {
    if (!actor_.IsNull()) actor_->SetStdMode(Standard_True);
  }
  CompoundsAsShapes(const CompoundsAsShapes&) = delete;
  CompoundsAsShapes& operator=(const CompoundsAsShapes&) = delete;

 private:
  Handle(STEPCAFControl_ActorWrite) actor_;
};

}  // namespace

int TransferBodies(STEPControl_Writer& writer, const std::vector<const Body*>& bodies) {
  const CompoundsAsShapes compounds(writer.WS());
  int transferred = 0;
  for (const Body* body : bodies) {
    if (!body || Data(*body).shape.IsNull()) continue;
    // The model's graph is not needed until the file is written, and is
    // not worked out for each shape.
    writer.Transfer(Data(*body).shape, STEPControl_AsIs, Standard_False);
    ++transferred;
  }
  return transferred;
}

}  // namespace kern::detail
