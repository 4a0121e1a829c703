// Where a batch run is: the file, page and field being converted and a bar
// for the files begun, with a Stop request the conversion loops honour.
// The run talks to it through pProgressBar, which is set only during a run.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class CProgressBarDlg;

class CProgressBar {
 public:
  CProgressBar() = default;
  CProgressBar(const CProgressBar&) = delete;
  CProgressBar& operator=(const CProgressBar&) = delete;
  ~CProgressBar() { CloseDialog(); }

  // Active from BeginOperation until EndOperation or until a Stop request
  // is noticed at the next file, page or field notice. The progress
  // window shows for that time.
  void BeginOperation();
  void EndOperation();
  void CancelProgress() { EndOperation(); }
  bool IsActive() const { return active_; }

  // The number of files, and the index of the file begun: the bar shows
  // value x 100 / duration percent (0 while the duration is 0 or less), so
  // it never reaches 100.
  void Duration(int n);
  int Duration() const { return duration_; }
  void CurrValue(int v);
  int CurrValue() const { return currentValue_; }
  int BarPercent() const;

  // The file line (the page line is cleared), then the Stop test.
  void SetFileInfo(std::string_view text);
  // The page line, then the Stop test.
  void SetPageInfo(std::string_view text);
  // Remembered for the field line; nothing is shown yet.
  void SetPageInfo(int page, int pageCount);
  // The page line names page and field after every second field and the
  // last one; then the Stop test (also when the line stays).
  void SetFieldsInfo(int field, int fieldCount);

  const std::string& FileLine() const { return fileLine_; }
  const std::string& PageLine() const { return pageLine_; }

  // Asked for by the Stop button; honoured at the next notice.
  void StopProcess() { stopRequested_ = true; }
  bool IsStopped() const;

 private:
  void CancelWhenStopped();
  void ShowText(int item, std::string_view text);
  void ShowBar();
  void CloseDialog();

  // Not owned: the window belongs to itself and tells when it ends.
  CProgressBarDlg* dialog_ = nullptr;
  bool active_ = false;
  bool stopRequested_ = false;
  int duration_ = 0;
  int currentValue_ = 0;
  int page_ = 0;
  int pageCount_ = 0;
  std::string fileLine_;
  std::string pageLine_;
};

// The running batch's progress display; null outside a run.
extern std::unique_ptr<CProgressBar> pProgressBar;
