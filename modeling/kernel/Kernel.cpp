/*
 * Holds the layer's process-wide settings in one static record, which the option, tolerance and
 * file unit functions read and write directly. Start silences the modelling library's console
 * printer, installs the fault trap and puts every setting back to its default, while Stop merely
 * clears the started flag. Settings made before the first Start are therefore lost, and those made
 * before a Stop can still be read until the next Start.
 */
#include "kernel/Kernel.h"

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Standard_Version.hxx>

#include <array>
#include <utility>

#include "kernel/src/Guard.h"

namespace kern {

namespace {

struct Option {
  std::string_view name;
  double value;
};

// Options the modelling code sets. Only "lop_repair_self_int" is read by
// operations of the layer; the others are kept so that settings round-trip
// but have no counterpart in the modelling library.
constexpr std::array kDefaultOptions{
    Option{"align_corners", 0},       Option{"match_corners", 0},
    Option{"bl_remote_ints", 0},      Option{"lop_repair_self_int", 0},
    Option{"lop_check_invert", 1},    Option{"APPROX_EVAL", 0},
    Option{"acis_to_step_attrib_transf", 0},
};

struct State {
  bool started = false;
  std::array<Option, kDefaultOptions.size()> options = kDefaultOptions;
  double resAbs = DefaultResAbs;
  double resFit = DefaultResFit;
  double fileUnits = InchUnits;
};

// The local static is built on first use, so a setting may be asked for even while other statics
// are being initialised.
State& TheState() {
  static State state;
  return state;
}

// Matches the name exactly, case included, and answers a pointer into the record, so a write
// through it changes the live option; null for an unknown name.
Option* FindOption(std::string_view name) {
  for (Option& option : TheState().options)
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace

Outcome Start() {
  State& state = TheState();
  if (state.started) return {};
  Outcome result = detail::Guard([]() -> Outcome {
    const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
    messenger->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    return {};
  });
  // A failure here leaves the started flag down and the settings untouched, so Start can be called
  // again.
  if (!result.ok()) return result;
  detail::InstallFaultTrap();
  state.options = kDefaultOptions;
  state.resAbs = DefaultResAbs;
  state.resFit = DefaultResFit;
  state.fileUnits = InchUnits;
  state.started = true;
  return {};
}

void Stop() { TheState().started = false; }
bool IsStarted() { return TheState().started; }

Outcome SetOption(std::string_view name, double value) {
  Option* option = FindOption(name);
  if (option == nullptr) return Fail(err::BadArgument, "Unknown kernel option \"" + std::string(name) + "\".");
  option->value = value;
  return {};
}

Outcome GetOption(std::string_view name, double& value) {
  const Option* option = FindOption(name);
  if (option == nullptr) return Fail(err::BadArgument, "Unknown kernel option \"" + std::string(name) + "\".");
  value = option->value;
  return {};
}

double ResAbs() { return TheState().resAbs; }
double ResFit() { return TheState().resFit; }
void SetResAbs(double value) { TheState().resAbs = value; }
void SetResFit(double value) { TheState().resFit = value; }

double FileUnits() { return TheState().fileUnits; }
void SetFileUnits(double millimetresPerUnit) { TheState().fileUnits = millimetresPerUnit; }

LibraryVersion ModellingLibraryVersion() { return {OCC_VERSION_MAJOR, OCC_VERSION_MINOR, OCC_VERSION_MAINTENANCE}; }

}  // namespace kern
