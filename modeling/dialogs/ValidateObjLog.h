#pragma once
// The rows of the object check log: every selected solid, kernel surface and
// curve checked by the solid kernel, its findings grouped under its name.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class EntData;

struct ValidateMsg {
  std::string text;
  std::int32_t entityId = 0;
  // The entity's check: 1 sound, 0 damaged (solids and kernel surfaces),
  // for curves 0 without a kernel edge and above 1 for a fault's severity.
  std::int16_t status = 0;
};

class ValidateObjLog {
 public:
  const std::deque<ValidateMsg>& Msgs() const { return msgs_; }
  int Verified() const { return verified_; }

  void Clear();
  // Appends a row; a null text or entity adds nothing (false).
  bool AddMsg(const char* text, EntData* entity, std::int16_t status);
  // Checks one entity and adds its rows; other kinds add nothing.
  void VerifyEntity(EntData* entity);
  // Clears the log and checks every entity of the selection in order.
  void VerifySelection();
  // The row the next-entity step selects from the current row (-1 none):
  // the name row of the next entity, wrapping to the first; -1 when the log
  // is too short.
  int NextEntityRow(int current) const;
  // Repairs the entity of a row by simplifying its body and, when askAll
  // agrees (asked with the number of damaged solids and kernel surfaces when
  // there are others), every damaged one of the log; then checks the
  // selection again. -1 when the row's entity is gone or sound, else the
  // number repaired.
  int Repair(int row, const std::function<bool(int damaged)>& askAll);
  // How Repair simplifies a body (tolerance 0.1); the kernel's simplification
  // unless replaced. Non-zero when the entity got a simplified body.
  using Simplifier = short (*)(EntData* entity, int counts[4], double tolerance);
  static void SetSimplifier(Simplifier simplifier);
  // Writes the non-empty rows to a text file; false when it cannot.
  bool Save(const std::string& path) const;

 private:
  std::deque<ValidateMsg> msgs_;
  int verified_ = 0;
};

// The visible entity of the current document with this header id (sign
// ignored); null for 0 or no match.
EntData* FindEntityById(std::int32_t id);
