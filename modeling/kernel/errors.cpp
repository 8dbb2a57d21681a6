/*
 * Turns error codes and caught library failures into Outcome values with readable text. ErrorText
 * holds the standard sentence for each code, and Fail uses it when the caller gives no text.
 * FromFailure and FromFault build their own text and pass it through Fail, so details of the
 * failure take the place of the standard sentence.
 */
#include "kernel/errors.h"

#include <OSD_Signal.hxx>
#include <Standard_OutOfMemory.hxx>
#include <Standard_Type.hxx>

#include "kernel/Outcome.h"
#include "kernel/src/Guard.h"

namespace kern {

std::string ErrorText(int error) {
  switch (error) {
    case err::Success: return "Success.";
    case err::Failed: return "The kernel operation failed.";
    case err::KernelException: return "The modelling kernel raised an error.";
    case err::OutOfMemory: return "The kernel ran out of memory.";
    case err::NotDone: return "The kernel operation gave no result.";
    case err::AlgorithmError: return "The kernel operation reported errors.";
    case err::BadArgument: return "Invalid argument for a kernel operation.";
    case err::EmptyBody: return "The kernel body is empty.";
    case err::StaleReference: return "The kernel reference is out of date.";
    case err::BadData: return "The kernel data is damaged or of an unknown kind.";
    case err::SatUnavailable: return "SAT kernel data can be neither read nor written.";
    case err::Interrupted: return "The kernel operation was interrupted.";
    case err::NothingCut: return "The cut would remove nothing of the body.";
    case err::ExchangeWriteFailed: return "The file could not be written.";
    case err::ModuleMissing: return "A part of the program that the command needs could not be loaded.";
    case err::IgesWriteFailed: return "The IGES file could not be written.";
    case err::IgesWriteNothing: return "Nothing was written to the IGES file.";
    // A code without a case still gives a usable text that keeps its number.
    default: return "Unknown kernel error " + std::to_string(error) + ".";
  }
}

// The code and culprit pass through unchanged; only an empty text is replaced.
Outcome Fail(int error, std::string text, Ref culprit) {
  if (text.empty()) text = ErrorText(error);
  return Outcome{error, std::move(text), culprit};
}

namespace detail {

Outcome FromFailure(const Standard_Failure& failure) {
  // A fault the library turned into its failure (see FaultTrap.h).
  if (failure.IsKind(STANDARD_TYPE(OSD_Signal))) return FromFault(0);
  std::string text = failure.DynamicType()->Name();
  // The message may be null or empty; the text is then the type name alone, without a trailing
  // colon.
  const char* message = failure.GetMessageString();
  if (message != nullptr && *message != '\0') text += std::string(": ") + message;
  // Running out of memory keeps a code of its own, so callers can tell it from other library
  // failures; the text is built the same way for both.
  if (failure.IsKind(STANDARD_TYPE(Standard_OutOfMemory))) return Fail(err::OutOfMemory, std::move(text));
  return Fail(err::KernelException, std::move(text));
}

Outcome FromFault(int signal) {
  // Signal 11 adds " (signal 11)"; zero or a negative number adds nothing.
  const std::string which = signal > 0 ? " (signal " + std::to_string(signal) + ")" : std::string();
  return Fail(err::KernelException,
              "The modelling kernel met a fault" + which + " and gave the operation up; the model is as it was.");
}

}  // namespace detail
}  // namespace kern
