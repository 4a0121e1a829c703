// Edits of form-field widgets a form tool makes: deleting a widget and
// copying widgets to paste them, as fields of their own, onto a page of
// the same or another document.
#pragma once

#include <memory>
#include <vector>

#include "host/PD.h"

class QPDF;

namespace viewer::pdf {

// Takes the widget off its page and out of the form (its parent's Kids, or
// the form's Fields). Objects others may share stay as they are.
void DeleteWidget(const host::PDAnnot& widget);

class WidgetClipboard {
 public:
  WidgetClipboard();
  ~WidgetClipboard();
  WidgetClipboard(const WidgetClipboard&) = delete;
  WidgetClipboard& operator=(const WidgetClipboard&) = delete;

  // Keeps a snapshot of each widget, merged with what it inherits from its
  // field, apart from its document: later changes to the document, or its
  // closing, do not reach the snapshots. Replaces earlier snapshots.
  void Copy(const std::vector<host::PDAnnot>& widgets);
  bool IsEmpty() const;
  int Count() const;

  // Puts a copy of every snapshot on the page, where it was on its own
  // page: each one a field of its own whose name no other field of the
  // document has, added to the form's Fields. Answers the new widgets.
  std::vector<host::PDAnnot> PasteOnto(const host::PDPage& page);

 private:
  struct Snapshot;
  std::unique_ptr<QPDF> store_;  // holds the objects the snapshots refer to
  std::vector<Snapshot> snapshots_;
};

}  // namespace viewer::pdf
