#pragma once
// The entity base and the doubly linked list that owns a document's entities.
// Only what the foundation services use exists so far: ownership and walking.

class EntData {
 public:
  explicit EntData(short kind) : kind_(kind) {}
  virtual ~EntData() = default;
  EntData(const EntData&) = delete;
  EntData& operator=(const EntData&) = delete;
  short Kind() const { return kind_; }

 private:
  short kind_;
};

class EntListClass;

class EntListElement {
 public:
  EntListElement* Next() const { return next_; }
  EntData* GetEnt() const { return ent_; }

 private:
  friend class EntListClass;
  EntListElement(EntListClass* owner, EntData* ent) : owner_(owner), ent_(ent) {}
  EntListClass* owner_;
  EntData* ent_;
  EntListElement* next_ = nullptr;
  EntListElement* previous_ = nullptr;
};

class EntListClass {
 public:
  EntListClass() = default;
  ~EntListClass();
  EntListClass(const EntListClass&) = delete;
  EntListClass& operator=(const EntListClass&) = delete;

  EntListElement* Head() const { return head_; }
  EntData* LastEntity() const { return tail_ ? tail_->GetEnt() : nullptr; }
  // The entity after the one given (the first entity for null).
  EntData* NextAfter(const EntData* ent) const;
  // The list owns an appended entity; kind-0 entities are not added.
  bool Append(EntData* ent);
  // Empties the list, deleting the entities when asked.
  void Clear(bool deleteEntities);
  void DeleteAll() { Clear(true); }
  int Count() const;

 private:
  EntListElement* head_ = nullptr;
  EntListElement* tail_ = nullptr;
};
