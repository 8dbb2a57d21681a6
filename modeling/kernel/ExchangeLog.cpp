#include "kernel/ExchangeLog.h"

#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <XSControl_Reader.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "kernel/src/ExchangeColours.h"

namespace kern {

int ExchangeLogLeftOut(const std::string& logText) {
  const std::size_t at = logText.rfind(ExchangeLogLeftOutWords);
  if (at == std::string::npos) return 0;
  const char* number = logText.c_str() + at + std::strlen(ExchangeLogLeftOutWords);
  const long count = std::strtol(number, nullptr, 10);
  return count > 0 && count < 1000000000 ? static_cast<int>(count) : 0;
}

namespace detail {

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

}  // namespace detail
}  // namespace kern
