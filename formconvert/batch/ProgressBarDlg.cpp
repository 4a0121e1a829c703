/*
 * Builds the progress window's items and carries Stop from its button to the flag the run reads.
 * InitSelf swaps the bar's placeholder item for a real progress bar with the same bounds, and
 * DestroySelf tells the owner that the window is gone.
 */
#include "formconvert/batch/ProgressBarDlg.h"

#include <string>
#include <utility>

#include "formconvert/fields/Service.h"

namespace pd = progress_dialog;

void CProgressBarBtnStop::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  // Only a user's change marks Stop; other notices reach only the base handler.
  if (notifier && notifier->IsNotifierType(host::adm::kUserChangedNotifier))
    static_cast<CProgressBarDlg*>(GetUserData())->StopProcess();
}

void CProgressBarDlg::InitSelf() {
  AlertFrame("Progress Bar Dialog init", [&] {
    if (host::ADMItem* stop = dialog_->GetItem(pd::kStop)) stop_ = std::make_unique<CProgressBarBtnStop>(stop, this);
    host::ADMItem* placeholder = dialog_->GetItem(pd::kBar);
    if (!placeholder) return;
    const host::ADMRect bounds = placeholder->GetBoundsRect();
    dialog_->DestroyItem(placeholder);
    if (host::ADMItem* bar = dialog_->CreateItem(pd::kBar, host::adm::kProgressBarType, bounds)) {
      bar->SetMinIntValue(0);
      bar->SetMaxIntValue(100);
    }
  });
}

void CProgressBarDlg::DestroySelf() {
  stop_.reset();
  // The callback is taken out before it runs, so it fires at most once.
  if (auto notify = std::exchange(onDestroyed_, nullptr)) notify();
}

void CProgressBarDlg::SetText(int item, std::string_view text) {
  host::ADMItem* found = dialog_ ? dialog_->GetItem(item) : nullptr;
  if (!found) return;
  found->SetText(std::string(text));
  found->Update();
  ProcessEvent();
}

void CProgressBarDlg::SetBarPercent(int percent) {
  host::ADMItem* bar = dialog_ ? dialog_->GetItem(pd::kBar) : nullptr;
  if (!bar) return;
  // The bar's range is 0 to 100, so the percent is its value as is.
  bar->SetFloatValue(static_cast<float>(percent));
  bar->Update();
}
