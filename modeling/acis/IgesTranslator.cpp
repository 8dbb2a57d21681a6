#include "acis/IgesTranslator.h"

#include "acis/AcisReport.h"
#include "kernel/Iges.h"

namespace {

bool gOpen = false;

}  // namespace

void IgesTranslatorStart() {
  const kern::Outcome started = kern::StartIgesTranslator();
  if (!started.ok()) {
    AcisReportOutcome(started, nullptr, nullptr);
    return;
  }
  gOpen = true;
}

void IgesTranslatorClose() { gOpen = false; }

void IgesTranslatorStop() {
  gOpen = false;
  const kern::Outcome stopped = kern::StopIgesTranslator();
  if (!stopped.ok()) AcisReportOutcome(stopped, nullptr, nullptr);
}

bool IgesTranslatorOpen() { return gOpen; }
