#pragma once
// The document a drawing window holds: its entities, layer table, work plane,
// undo manager, stored views and variables. The rest of the program reaches the current document
// through the globals, which point into the current window's document.
#include <memory>

class EntListClass;
class LayerClass;
class CPClass;
class EquationList;
class UndoManager;
struct DocumentViews;
class ViewClass;

class WindowDocument {
 public:
  WindowDocument();
  ~WindowDocument();
  WindowDocument(const WindowDocument&) = delete;
  WindowDocument& operator=(const WindowDocument&) = delete;

  // Makes the members; false when one could not be made. Given the size of
  // its window, the document's views start at the preferred start scale
  // about the model origin.
  bool Create(short width = 0, short height = 0);
  bool Exists() const { return entities != nullptr; }
  // Points the globals at the members.
  void Publish() const;
  // Clears the globals that point at the members.
  void Withdraw() const;
  // Withdraws and deletes the members: undo first, which may still own
  // entities deleted from the list.
  void Release();

  std::unique_ptr<EntListClass> entities;
  std::unique_ptr<LayerClass> layers;
  std::unique_ptr<CPClass> workPlane;
  std::unique_ptr<UndoManager> undo;
  std::unique_ptr<DocumentViews> views;
  // The window's own view: the view drawing and picking map through.
  std::unique_ptr<ViewClass> view;
  // The variables of its equation system, which expressions read.
  std::unique_ptr<EquationList> variables;
  // The drawing view being edited while another document is current.
  mutable void* editedView = nullptr;

  // Tests make a member fail to be made: the probe answers false for the
  // member (0 work plane .. 5 window view, 6 variables) that is not to be
  // made.
  using MemberProbe = bool (*)(int member);
  static void SetMemberProbe(MemberProbe probe);
};
