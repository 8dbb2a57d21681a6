#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <XSControl_Reader.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <cstdio>
#include <set>

#include "kernel/ExchangeLog.h"
#include "kernel/exchange/ExchangeColours.h"

namespace kern::detail {

// The entities with a failure in the load's or the last transfer's checks;
// the global check, and a check of a piece the translator made itself,
// belong to no entity of the file and do not count.
void LogLeftOutEntities(XSControl_Reader& reader) {
  const Handle(XSControl_WorkSession)& session = reader.WS();
  if (session.IsNull()) return;
  std::set<int> failed;
  const auto take = [&failed](const Interface_CheckIterator& checks) {
    for (checks.Start(); checks.More(); checks.Next())
      if (checks.Number() > 0 && !checks.Value()->Entity().IsNull() && checks.Value()->HasFailed())
        failed.insert(checks.Number());
  };
  take(session->ModelCheckList());
  if (!session->TransferReader().IsNull()) take(session->TransferReader()->LastCheckList());
  char line[64];
  std::snprintf(line, sizeof line, "%s %zu", ExchangeLogLeftOutWords, failed.size());
  Message::DefaultMessenger()->Send(line, Message_Info);
}

}  // namespace kern::detail
