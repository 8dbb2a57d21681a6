#pragma once
// The calculation entity (kind 38): two texts handed over by an outside
// parts-catalog application, kept, stored and restored by undo as they are,
// and shown as an arrowhead at its one point.
#include <optional>
#include <string>

#include "cad_entities/core/EntData.h"

class CalculationClass : public EntData {
 public:
  CalculationClass();
  // Both texts copied (null leaves one absent), the name set when given,
  // one defining point at the origin.
  CalculationClass(const char* text1, const char* text2, const char* name);

  // Version 1: both texts, each as a count with the terminator and the bytes.
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  // 6 records both texts for undo, then the whole entity; 1, 2, 3 and 5 as
  // every entity.
  void UndoAction(int command, long data) override;
  void DrawGeometry(short mode) override;

  std::optional<std::string> Text1, Text2;
};

// The undo data of a calculation: fresh copies (MemAlloc) of both texts,
// null for an absent one.
struct CalculationUndoData {
  char* text1 = nullptr;
  char* text2 = nullptr;
};
CalculationUndoData CalculationUndoCopy(const CalculationClass& calculation);
// The entity's texts become copies of the recorded ones; 0 for a null
// argument or an entity that is no calculation.
int CalculationUndoReplay(EntData* entity, const CalculationUndoData* data);
// Frees both recorded texts and nulls the slots.
void CalculationUndoFree(CalculationUndoData* data);
