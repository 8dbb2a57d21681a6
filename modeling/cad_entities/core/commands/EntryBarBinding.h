#pragma once
// Shows the one selected entity in the data-entry bar so that typed values
// edit it. The curve tools install a binder per entity kind; the binding
// runs only while the selection tools run, so that a drawing tool keeps the
// bar it set up for itself.
class EntData;

using EntryBarBinder = void (*)(EntData* entity);

// The binder of an entity kind; null takes it out.
void SetEntryBarBinder(int kind, EntryBarBinder binder);

// Detaches the bar's handler and binds the bar to the selected entity by its
// kind, when exactly one entity is selected and its kind has a binder.
void BindEntryBarToSelection();

// Whether selection changes bind the bar (true while the selection tools run).
class EntryBarBindingScope {
 public:
  EntryBarBindingScope();
  ~EntryBarBindingScope();
  EntryBarBindingScope(const EntryBarBindingScope&) = delete;
  EntryBarBindingScope& operator=(const EntryBarBindingScope&) = delete;

 private:
  bool previous_;
};
