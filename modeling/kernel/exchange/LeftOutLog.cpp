/*
 * Turns the checks the library keeps on a read model into words, reached through the reader's work
 * session. One function sends a count of failed entities to the default messenger, drawing on the
 * load and on a transfer if there is a transfer reader. The other looks at the load alone and
 * returns a phrase to build into an error message, or an empty string when it finds no failure.
 */
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <TCollection_HAsciiString.hxx>
#include <XSControl_Reader.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <cstdio>
#include <set>
#include <string>

#include "kernel/ExchangeLog.h"
#include "kernel/exchange/ExchangeColours.h"

namespace kern::detail {

// The entities with a failure in the load's or the last transfer's checks;
// the global check, and a check of a piece the translator made itself,
// belong to no entity of the file and do not count.
void LogLeftOutEntities(XSControl_Reader& reader) {
  const Handle(XSControl_WorkSession)& session = reader.WS();
  if (session.IsNull()) return;
  // A set, so that a number failing in both lists counts once: 12 and 40 from the load and 40 from
  // the transfer make 2.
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

namespace {

// A library message as one short line of plain characters.
std::string Plain(const char* text) {
  constexpr std::size_t kMost = 160;
  std::string out;
  // A null pointer gives an empty string. A byte outside the printable ASCII range becomes one
  // space, so a two-byte UTF-8 letter turns into two.
  for (const char* c = text; c && *c && out.size() < kMost; ++c)
    out += (*c >= ' ' && *c <= '~') ? *c : ' ';
  return out;
}

}  // namespace

std::string LoadDamage(XSControl_Reader& reader) {
  const Handle(XSControl_WorkSession)& session = reader.WS();
  if (session.IsNull() || session->Model().IsNull()) return {};
  const Handle(Interface_InterfaceModel) model = session->Model();
  int count = 0;
  std::string first;
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const Handle(Interface_Check) check = model->Check(i, Standard_True);
    if (check.IsNull() || !check->HasFailed()) continue;
    // The first failure sees 0 and goes on to be described; later ones are just counted. Three
    // failures give "3 of its entities cannot be read, the first ..." with the label, type and
    // first fail message of the lowest number.
    if (count++ > 0) continue;
    const Handle(Standard_Transient) entity = model->Value(i);
    const Handle(TCollection_HAsciiString) label = model->StringLabel(entity);
    first = (label.IsNull() ? std::string("#?") : Plain(label->ToCString())) + " (" + Plain(model->TypeName(entity)) +
            "): " + Plain(check->CFail(1));
  }
  if (count == 1) return "one of its entities cannot be read: " + first;
  if (count > 1) return std::to_string(count) + " of its entities cannot be read, the first " + first;
  const Handle(Interface_Check) whole = model->GlobalCheck(Standard_True);
  if (!whole.IsNull() && whole->HasFailed()) return "its text is damaged: " + Plain(whole->CFail(1));
  return {};
}

}  // namespace kern::detail
