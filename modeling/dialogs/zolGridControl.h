#pragma once
// The table of the Equations dialog: one row per listed record of the
// current document's variables (name, value in the document's unit,
// expression) and an empty add row below them that makes a new equation.
// Names and expressions are edited in place; a click on a value selects the
// dimension of the row's name; Delete removes the highlighted row's record.
// An edited equation records the variables it reads, and the equations
// that read it are evaluated again unless that closes a cycle.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zolOwnerDrawControl.h"

class EntData;
class EquationList;
class zolEquationDlgC;
struct Equation;

class zolGridControl : public zolOwnerDrawControl {
 public:
  static constexpr std::int32_t kId = 107;
  static constexpr int kRowHeight = 20, kNameWidth = 60, kValueWidth = 60, kContentWidth = 280;
  static constexpr std::size_t kTextLimit = 254;

  zolGridControl(zolEquationDlgC* dialog, const zolRect& rect);
  ~zolGridControl() override;

  void OnPaint(zolDialog* dialog, zolEvent* event) override;
  void OnMouseMove(zolDialog* dialog, zolEvent* event) override;
  void OnMouseButton(zolDialog* dialog, zolEvent* event) override;
  void OnKeyDown(zolDialog* dialog, zolEvent* event) override;
  std::int16_t GetEditRect(zolRect& rect) override;
  int GetEditTextLength() override;
  std::int16_t GetEditText(char* buffer, int length) override;
  std::int16_t SetEditText(const char* text) override;
  std::int16_t GetContentExtent(zolContentExtent& extent) override;

  // The row-th listed record; null past the rows or without a variable list.
  Equation* GetRowRecord(int row) const;
  void RecountRows();
  // Makes the cell current and, unless it is a value or its row is locked,
  // opens its editor a tenth of a second later.
  void SetCurrentCell(int row, int column);
  // -1 clears; a row at or past RowCount is refused.
  void HighlightRow(int row);
  // The first listed row of the name (letter case aside), highlighted when
  // asked; -1 when none.
  int HighlightRowByName(const char* name, bool highlight);
  // Highlights the first row named as a selected entity of the current
  // list, or none; the row or -1.
  int HighlightSelectedRow();
  bool SelectRowDimension(int row);
  // An edit of the current cell ended with the text: renames, sets the
  // expression (and value) or, in the add row's name, makes an equation.
  void CommitEdit(const std::string& text);
  // Removes the highlighted row's record; false when none is highlighted
  // or another name already holds the name.
  bool DeleteHighlighted();
  // The cycle check after an equation's expression changed: the message
  // shown for the cycles found (empty when none, the values then
  // propagated).
  std::string CheckCyclesAndPropagate(const Equation& changed);

  std::int16_t CurrentRow = -1, CurrentColumn = -1, HighlightedRow = -1, RowCount = 0;
  std::int16_t ColumnEdges[6] = {};

 private:
  void CommitName(Equation& record, const std::string& text);
  void CommitExpression(Equation& record, const std::string& text);
  void AddEquation(const std::string& text);
  int ClientRight() const;
  // The places in the variable list of the listed records, made again
  // when the list, its length, the owner or the filter changed since.
  const std::vector<int>& ListedRows() const;

  zolEquationDlgC* dialog_;
  mutable std::vector<int> rows_;
  mutable const EquationList* rowsList_ = nullptr;
  mutable int rowsCount_ = -1, rowsFilter_ = -1;
  mutable EntData* rowsOwner_ = nullptr;
};
