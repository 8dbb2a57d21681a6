#pragma once
// The one way a failed kernel operation is told to the user.
#include <string>

#include "kernel/Outcome.h"

class EntData;

// Off silences every report (batch work).
void AcisSetErrorReporting(short on);
// Shows the failure (the text, or the kernel's own message) with the entity's
// name and, for a solid, the feature that made the failing part. A report
// that arrives while another is shown is dropped.
void AcisReportOutcome(const kern::Outcome& outcome, EntData* entity, const char* text);
// Shows the text with the kernel's reason in brackets after it, the reason
// cut after a whole word where the two would not fit the box's room.
void AcisReportWithReason(const char* text, const std::string& reason);
// While one lives, reports are kept and told together in one box when the
// outermost ends, each text once with the number of times it came (one run
// that may fail on many items: the open of a file).
class AcisReportGathering {
 public:
  AcisReportGathering();
  ~AcisReportGathering();
  AcisReportGathering(const AcisReportGathering&) = delete;
  AcisReportGathering& operator=(const AcisReportGathering&) = delete;
};
// Appends the name of the feature solid that created the outcome's culprit.
void AcisNameFailingFeature(EntData* solid, const kern::Outcome& outcome, std::string& text);
