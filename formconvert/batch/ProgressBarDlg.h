// The modeless window of a batch run's progress: the file line (item 2), a
// bar of 0 to 100 (item 3), the page or field line (item 4) and Stop
// (item 1). It belongs to itself, as every modeless dialog does; its owner
// hears of its end through the callback given at creation.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "dialogframework/BaseADMItem.h"
#include "dialogframework/CAcroADMDialog.h"

namespace progress_dialog {
inline constexpr const char* kName = "Zolt:ProgressBar";
inline constexpr int kResourceID = 130;
inline constexpr int kStyle = 7;
inline constexpr int kStop = 1;
inline constexpr int kFileLine = 2;
inline constexpr int kBar = 3;
inline constexpr int kPageLine = 4;
}  // namespace progress_dialog

class CProgressBarDlg;

class CProgressBarBtnStop : public BaseADMItem {
 public:
  CProgressBarBtnStop(host::ADMItem* item, CProgressBarDlg* dialog) : BaseADMItem(item, dialog) {}
  void Notify(host::ADMNotifier* notifier) override;
};

class CProgressBarDlg : public CAcroADMDialog {
 public:
  explicit CProgressBarDlg(std::function<void()> onDestroyed) : onDestroyed_(std::move(onDestroyed)) {}

  void InitSelf() override;
  bool Validate() override { return true; }
  void DestroySelf() override;

  // Writes the text into the item, shows it at once and lets a person's
  // click on Stop through.
  void SetText(int item, std::string_view text);
  void SetBarPercent(int percent);

  void StopProcess() { stopped_ = true; }
  bool IsStopped() const { return stopped_; }

 private:
  std::unique_ptr<CProgressBarBtnStop> stop_;
  std::function<void()> onDestroyed_;
  bool stopped_ = false;
};
