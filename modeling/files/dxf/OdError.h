#pragma once
// The one error type of the drawing database. Reading a damaged file, asking
// an object for a class it is not, or a registry used out of order raise it;
// the import driver and the traversal catch it.
#include <stdexcept>
#include <string>

enum OdResult : int {
  eOk = 0,
  eInvalidInput = 5,
  eNotThatKindOfClass = 11,
  eBadDxfSequence = 26,
  eEndOfFile = 27,
  eInvalidDxfCode = 29,
  eBadDxfFile = 30,
  eDwgNotSupported = 60,
  eNotRegistered = 117,
  eAlreadyRegistered = 144,
};

class OdError : public std::runtime_error {
 public:
  OdError(OdResult code, const std::string& description)
      : std::runtime_error(description), code_(code) {}
  OdResult code() const { return code_; }
  std::string description() const { return what(); }

 private:
  OdResult code_;
};

// A short English text for a code, as the error report names it.
const char* OdErrorCodeText(OdResult code);
