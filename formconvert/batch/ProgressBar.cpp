/*
 * Drives the progress window of one batch run and records the Stop request. BeginOperation opens
 * the window when none is shown; the file, page and field notices write their lines and then test
 * for Stop, which ends the operation and closes the window. The window tells of its own end
 * through a callback that nulls dialog_, so every use checks dialog_ first.
 */
#include "formconvert/batch/ProgressBar.h"

#include <cstdint>
#include <utility>

#include "formconvert/Messages.h"
#include "formconvert/batch/ProgressBarDlg.h"
#include "formconvert/fields/Service.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

std::unique_ptr<CProgressBar> pProgressBar;

namespace pd = progress_dialog;

void CProgressBar::BeginOperation() {
  active_ = true;
  stopRequested_ = false;
  if (dialog_) return;
  // The callback runs when the window is destroyed, whether by CloseDialog or by the host, so
  // dialog_ never points at a window that is gone.
  auto* dialog = new CProgressBarDlg([this] { dialog_ = nullptr; });
  // A window that cannot be made deletes itself; the run goes on unseen.
  if (!dialog->Create(gExtensionID, pd::kName, Service.GetLocalIDD(pd::kResourceID), pd::kStyle)) return;
  dialog_ = dialog;
  dialog_->GetDialog()->Update();
  ShowBar();
}

void CProgressBar::EndOperation() {
  if (active_) CloseDialog();
  active_ = false;
}

void CProgressBar::CloseDialog() {
  // dialog_ is cleared before Destroy, so the destroy callback, which clears it too, finds nothing
  // more to do.
  CProgressBarDlg* dialog = std::exchange(dialog_, nullptr);
  if (dialog && dialog->GetDialog()) dialog->GetDialog()->Destroy();
}

bool CProgressBar::IsStopped() const { return stopRequested_ || (dialog_ && dialog_->IsStopped()); }

void CProgressBar::Duration(int n) {
  duration_ = n;
  ShowBar();
}

void CProgressBar::CurrValue(int v) {
  currentValue_ = v;
  ShowBar();
}

void CProgressBar::ShowBar() {
  if (dialog_) dialog_->SetBarPercent(BarPercent());
}

// The window may end while it handles its events, so it is looked up anew
// for every item.
void CProgressBar::ShowText(int item, std::string_view text) {
  if (dialog_) dialog_->SetText(item, text);
}

int CProgressBar::BarPercent() const {
  // Example: file index 3 of 8 gives 300 / 8 = 37.
  if (duration_ <= 0) return 0;
  // Widened: a large file index times 100 must not overflow.
  return static_cast<int>(static_cast<std::int64_t>(currentValue_) * 100 / duration_);
}

void CProgressBar::SetFileInfo(std::string_view text) {
  if (active_) {
    fileLine_ = text;
    pageLine_.clear();
    ShowText(pd::kFileLine, fileLine_);
    ShowText(pd::kPageLine, pageLine_);
  }
  CancelWhenStopped();
}

void CProgressBar::SetPageInfo(std::string_view text) {
  if (active_) {
    pageLine_ = text;
    ShowText(pd::kPageLine, pageLine_);
  }
  CancelWhenStopped();
}

void CProgressBar::SetPageInfo(int page, int pageCount) {
  page_ = page;
  pageCount_ = pageCount;
}

void CProgressBar::SetFieldsInfo(int field, int fieldCount) {
  // Example: of 7 fields, 2, 4, 6 and 7 rebuild the line, while 3 leaves it as it was.
  if (active_ && (field == fieldCount || field % 2 == 0))
    pageLine_ =
        host::text::FormatText(Service.GetStringByID(kMsgPageFieldProgress), {page_, pageCount_, field, fieldCount});
  CancelWhenStopped();
}

void CProgressBar::CancelWhenStopped() {
  if (IsStopped()) {
    stopRequested_ = true;  // the window goes with the operation
    CancelProgress();
  }
}
