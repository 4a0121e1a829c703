/*
 * Shows a dialog that lists documents and reports which one the user picked. InitSelf wraps the
 * list item in a CActiveDocumentsListCtrl and adds every document in documents_, each entry
 * holding its position as ID and the document pointer as user data. Notifications from the list
 * copy the active entry's title into the title item through SetSelectedDocument. Validate stores
 * the active entry in result_ when the dialog is confirmed, and DestroySelf drops the list
 * wrapper.
 */
#include "blocktool/dialogs/ActiveDocumentsDlg.h"

#include "blocktool/model/Service.h"

namespace {
// Dialog item IDs of the document list and of the text item that shows the selected title.
constexpr int kListItem = 3;
constexpr int kTitleItem = 4;
}  // namespace

CActiveDocumentsListCtrl::CActiveDocumentsListCtrl(host::ADMItem* item, CActiveDocumentsDlg& dialog)
    : BaseADMItem(item, &dialog), dialog_(dialog) {}

void CActiveDocumentsListCtrl::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  // Every notification from the list, not only a change of selection, refreshes the title.
  dialog_.SetSelectedDocument(GetSelectedDocument());
}

void CActiveDocumentsListCtrl::AddDocument(const ActiveDocument& document) {
  host::ADMList* list = GetItem() ? GetItem()->GetList() : nullptr;
  if (!list) return;
  AlertFrame("ActiveDocument ListControl add Document", [&] {
    // The entry's index and ID equal the number of documents added so far, so entry i matches
    // documents_[i].
    const int index = static_cast<int>(documents_.size());
    host::ADMEntry* entry = list->InsertEntry(index);
    entry->SetID(index);
    entry->SetText(document.title);
    entry->SetUserData(document.doc);
    // documents_ grows only after every host call above has returned.
    documents_.push_back(document);
  });
}

ActiveDocument CActiveDocumentsListCtrl::GetSelectedDocument() const {
  host::ADMList* list = GetItem() ? GetItem()->GetList() : nullptr;
  host::ADMEntry* entry = list ? list->GetActiveEntry() : nullptr;
  // No list or no active entry gives an empty document.
  if (!entry) return {};
  // The document comes back from the entry's user data and the title from its text, not from
  // documents_.
  return {static_cast<host::AVDoc*>(entry->GetUserData()), entry->GetText()};
}

CActiveDocumentsDlg::~CActiveDocumentsDlg() = default;

void CActiveDocumentsDlg::SetSelectedDocument(const ActiveDocument& document) {
  if (host::ADMItem* title = GetDialog() ? GetDialog()->GetItem(kTitleItem) : nullptr) title->SetText(document.title);
}

void CActiveDocumentsDlg::InitSelf() {
  AlertFrame("Active Documents Dialog init", [&] {
    host::ADMDialog* dialog = GetDialog();
    // Item 1 acts as the default button and item 2 as cancel.
    dialog->SetDefaultItemID(1);
    dialog->SetCancelItemID(2);
    list_ = std::make_unique<CActiveDocumentsListCtrl>(dialog->GetItem(kListItem), *this);
    for (const ActiveDocument& document : documents_) list_->AddDocument(document);
  });
}

bool CActiveDocumentsDlg::Validate() {
  // Always accepts; with no list, result_ becomes an empty document.
  result_ = list_ ? list_->GetSelectedDocument() : ActiveDocument{};
  return true;
}

void CActiveDocumentsDlg::DestroySelf() { list_.reset(); }
