#include "acis/IgesTranslator.h"

#include "acis/AcisReport.h"
#include "kernel/Iges.h"

namespace {

bool gOpen = false;

}  // namespace

// Nothing of the translator is loaded here: the first import or export
// makes it ready, so that starting the program does not wait for it.
void IgesTranslatorStart() { gOpen = true; }

void IgesTranslatorClose() { gOpen = false; }

void IgesTranslatorStop() {
  gOpen = false;
  const kern::Outcome stopped = kern::StopIgesTranslator();
  if (!stopped.ok()) AcisReportOutcome(stopped, nullptr, nullptr);
}

bool IgesTranslatorOpen() { return gOpen; }
