#include "formconvert/batch/ProgressBar.h"

#include <cstdint>

#include "formconvert/Messages.h"
#include "formconvert/fields/Service.h"
#include "host/TextFormat.h"

std::unique_ptr<CProgressBar> pProgressBar;

void CProgressBar::BeginOperation() {
  active_ = true;
  stopRequested_ = false;
}

void CProgressBar::EndOperation() { active_ = false; }

int CProgressBar::BarPercent() const {
  if (duration_ <= 0) return 0;
  // Widened: a large file index times 100 must not overflow.
  return static_cast<int>(static_cast<std::int64_t>(currentValue_) * 100 / duration_);
}

void CProgressBar::SetFileInfo(std::string_view text) {
  if (active_) {
    fileLine_ = text;
    pageLine_.clear();
  }
  CancelWhenStopped();
}

void CProgressBar::SetPageInfo(std::string_view text) {
  if (active_) pageLine_ = text;
  CancelWhenStopped();
}

void CProgressBar::SetPageInfo(int page, int pageCount) {
  page_ = page;
  pageCount_ = pageCount;
}

void CProgressBar::SetFieldsInfo(int field, int fieldCount) {
  if (active_ && (field == fieldCount || field % 2 == 0))
    pageLine_ =
        host::text::FormatText(Service.GetStringByID(kMsgPageFieldProgress), {page_, pageCount_, field, fieldCount});
  CancelWhenStopped();
}

void CProgressBar::CancelWhenStopped() {
  if (stopRequested_) CancelProgress();
}
