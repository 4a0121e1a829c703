// Lists of widget annotations: the widgets of one document that the user
// selected (in the order selected), and the widgets of one page, listed
// before a conversion changes the page.
#pragma once

#include <vector>

#include "host/AV.h"
#include "host/PD.h"

class CDocAcroFormFields {
 public:
  explicit CDocAcroFormFields(host::AVDoc* doc = nullptr) : doc_(doc) {}

  host::AVDoc* Doc() const { return doc_; }
  // Widgets only; one that is already there is not added again.
  void AddAnnotation(const host::PDAnnot& annot);
  void RemoveAnnotation(const host::PDAnnot& annot);
  void ClearAll() { annotations_.clear(); }
  int GetSize() const { return static_cast<int>(annotations_.size()); }
  // The null annotation out of range.
  host::PDAnnot GetNthAnnotation(int n) const;
  static bool IsAcroFormAnnotation(const host::PDAnnot& annot);
  bool FindAnnotation(const host::PDAnnot& annot) const;

 private:
  host::AVDoc* doc_;
  std::vector<host::PDAnnot> annotations_;
};

class CPageAnnotations {
 public:
  CPageAnnotations(host::AVDoc* doc, const host::PDPage& page);
  int GetNumOfAcroForms() const { return widgets_.GetSize(); }
  host::PDAnnot GetNthAcroForm(int n) const { return widgets_.GetNthAnnotation(n); }

 private:
  host::PDPage page_;
  CDocAcroFormFields widgets_;
};
