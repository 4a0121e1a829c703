/*
 * Wraps each ADM dialog in a host window so the host can manage it as one of its own windows. The
 * constructor shows a wait cursor and takes the ADM suites. Init then makes the host window,
 * attaches an object to the OK item, places the dialog and calls the subclass's InitSelf, and ends
 * the wait cursor. Drags and bounds changes are copied to the host window's frame. Destroy tears
 * down from the subclass outward: DestroySelf, host window, OK item object, then the base dialog.
 */
#include "dialogframework/CAcroADMDialog.h"

#include "dialogframework/ADMAcroSDK.h"
#include "host/ErrorFrame.h"
#include "host/HostError.h"
#include "host/PluginEntry.h"
#include "host/Scoped.h"

namespace {

namespace adm = host::adm;

// ID of the item that Init treats as the OK button.
constexpr int kOKItem = 1;
// DetermineAVWindowLayer returns this value for modal and unknown styles; for it, MakeHostWindow
// begins a modal session and DestroyHostWindow ends it.
constexpr int kModalLayer = 3;
// Ticks (1/60 s) between two event passes of a long task.
constexpr std::uint32_t kEventPassTicks = 6;
constexpr int kHostSuiteVersion = 6;

// A modal style becomes the alert style when the host asks for its alternative modal style; every
// other case passes through unchanged. Both Create and Modal apply this before the base class sees
// the style.
int AlternativeStyle(int style) {
  if (style == adm::kModalStyle && gAcroViewHFT && gAcroViewHFT->UseAlternativeModalStyle()) return adm::kAlertStyle;
  return style;
}

host::AVRect ToAVRect(const host::ADMRect& r) { return host::AVRect{r.left, r.top, r.right, r.bottom}; }

}  // namespace

CAcroADMDialogOKButtonItem::CAcroADMDialogOKButtonItem(host::ADMItem* item, CAcroADMDialog* dialog)
    : BaseADMItem(item, dialog), dialog_(dialog) {}

// An OK click first commits, validates and saves through the dialog; when that fails, the
// notification ends here without reaching the base item.
void CAcroADMDialogOKButtonItem::Notify(host::ADMNotifier* notifier) {
  if (notifier->IsNotifierType(adm::kUserChangedNotifier) && !dialog_->NotifyOK()) return;
  BaseADMItem::Notify(notifier);
}

// waitCursorShown_ lets the cursor be hidden once, whether Init or the destructor gets there
// first. suitesHeld_ keeps whether InitializeADM succeeded, so the destructor releases only suites
// that were taken.
CAcroADMDialog::CAcroADMDialog() {
  if (gAcroViewHFT) {
    gAcroViewHFT->ShowWaitCursor(true);
    waitCursorShown_ = true;
  }
  suitesHeld_ = ADMUtils::InitializeADM();
}

CAcroADMDialog::~CAcroADMDialog() {
  EndWaitCursor();
  // A modeless dialog deleted by its owner: the subclass and its item
  // objects are gone already, the window and its bracket go now, the dialog
  // itself with the base.
  if (GetDialog() && !IsModal()) {
    DestroyHostWindow();
    okButton_.reset();
  }
  if (suitesHeld_) ADMUtils::ReleaseADM();
}

// The flag is cleared before the host call, so a second call does nothing.
void CAcroADMDialog::EndWaitCursor() {
  if (!waitCursorShown_) return;
  waitCursorShown_ = false;
  gAcroViewHFT->ShowWaitCursor(false);
}

host::ADMDialog* CAcroADMDialog::Create(host::ExtensionID plugin, std::string_view name, int resourceID, int style,
                                        int options) {
  return BaseADMDialog::Create(plugin, name, resourceID, AlternativeStyle(style), options);
}

int CAcroADMDialog::Modal(host::ExtensionID plugin, std::string_view name, int resourceID, int style, int options) {
  return BaseADMDialog::Modal(plugin, name, resourceID, AlternativeStyle(style), options);
}

// If a step raises a host error inside RunFrame, keepCode stores the current error code as the
// result; otherwise the result stays 0. The wait cursor ends either way.
int CAcroADMDialog::Init() {
  BaseADMDialog::Init();
  int result = 0;
  const auto keepCode = [&result](const char*) { result = host::CurrentErrorCode(); };
  host::RunFrame("Init", keepCode, [&] {
    MakeHostWindow();
    if (host::ADMItem* ok = dialog_->GetItem(kOKItem))
      okButton_ = std::make_unique<CAcroADMDialogOKButtonItem>(ok, this);
    // Placing needs the host window first, because a default preference centres that window and
    // moves the dialog to it.
    PlaceDialog();
    InitSelf();
  });
  EndWaitCursor();
  return result;
}

// Without a host window, the frame and modal session are skipped; later calls test window_ before
// using it.
void CAcroADMDialog::MakeHostWindow() {
  layer_ = DetermineAVWindowLayer();
  window_ = gAcroViewHFT->NewWindowFromPlatformWindow(layer_, DetermineAVWindowFlags(), dialog_->PlatformWindow(),
                                                      gExtensionID);
  if (!window_) return;
  window_->SetFrame(ToAVRect(dialog_->GetBoundsRect()));
  if (layer_ == kModalLayer) gAcroViewHFT->BeginModal(window_);
}

// Example: a preference of top 50, left 80, bottom 0, right 0 has no positive size, so the dialog
// is only moved, to h 80, v 50; a rectangle with positive width and height is applied whole.
void CAcroADMDialog::PlaceDialog() {
  const host::ADMRect bounds = GetPrefBounds();
  if (bounds == host::ADMRect{}) {
    if (!window_) return;
    // The host window wraps the dialog's window: where it goes, the dialog goes.
    window_->Center();
    const host::AVRect frame = window_->Frame();
    dialog_->Move(frame.left, frame.top);
  } else if (bounds.top < bounds.bottom && bounds.left < bounds.right) {
    dialog_->SetBoundsRect(bounds);
  } else {
    dialog_->Move(bounds.left, bounds.top);
  }
}

void CAcroADMDialog::Notify(host::ADMNotifier* notifier) {
  BaseADMDialog::Notify(notifier);
  if (!window_ || !dialog_) return;
  if (!notifier->IsNotifierType(adm::kWindowMovedByDragNotifier) &&
      !notifier->IsNotifierType(adm::kBoundsChangedNotifier))
    return;
  const host::ADMRect bounds = dialog_->GetBoundsRect();
  // A rectangle without positive width and height is not copied.
  if (bounds.Width() > 0 && bounds.Height() > 0) window_->SetFrame(ToAVRect(bounds));
}

void CAcroADMDialog::Destroy() {
  Hide();
  DestroySelf();
  DestroyHostWindow();
  okButton_.reset();
  BaseADMDialog::Destroy();  // may delete this (modeless): nothing may follow
}

// Clearing window_ afterwards makes a repeated call, such as the destructor after Destroy, do
// nothing.
void CAcroADMDialog::DestroyHostWindow() {
  if (!window_) return;
  // The window goes with the dialog whatever the host answers.
  host::RunQuietly([&] {
    if (layer_ == kModalLayer) gAcroViewHFT->EndModal();
    window_->Destroy();
  });
  window_ = nullptr;
}

void CAcroADMDialog::Show(bool show) {
  if (!show) return Hide();
  if (window_) window_->Show();
  if (dialog_) dialog_->Show(true);
}

void CAcroADMDialog::Hide() {
  if (window_) window_->Hide();
  if (dialog_) dialog_->Show(false);
}

// The base Validate refuses, so OK passes only in subclasses that override it; Save runs only
// after Validate passes.
bool CAcroADMDialog::ValidateAndSave() {
  if (!Validate()) return false;
  Save();
  return true;
}

bool CAcroADMDialog::Validate() { return false; }
void CAcroADMDialog::Save() {}

host::ADMRect CAcroADMDialog::GetPrefBounds() { return host::ADMRect{}; }
void CAcroADMDialog::SetPrefBounds(const host::ADMRect&) {}

// Limits event passes to one per kEventPassTicks, and the first call only records the time.
// Example: with the last pass at 100, a call at 105 gives 5 and returns, while a call at 106 runs
// a pass. The unsigned subtraction keeps the gap right across a tick-count wrap.
void CAcroADMDialog::ProcessEvent() {
  if (!dialog_) return;
  const std::uint32_t now = gMacintoshHFT->TickCount();
  if (!lastEventPass_) lastEventPass_ = now;
  if (now - *lastEventPass_ < kEventPassTicks) return;
  lastEventPass_ = now;
  dialog_->ProcessEvents();  // a Stop button may destroy the dialog: nothing may follow
}

// The flag is never set here, so no cancel keystroke is reported through it.
void CAcroADMDialog::ProcessEventOrCancelKeystroke(bool&) { ProcessEvent(); }

int CAcroADMDialog::DetermineAVWindowLayer() {
  switch (dialog_->Style()) {
    case adm::kModalStyle:
    case adm::kResizingModalStyle:
      return 3;
    case adm::kFloatingStyle:
    case adm::kTabbedFloatingStyle:
    case adm::kResizingFloatingStyle:
    case adm::kTabbedResizingFloatingStyle:
    case adm::kNoCloseFloatingStyle:
      return 2;
    default:
      return 3;
  }
}

std::uint32_t CAcroADMDialog::DetermineAVWindowFlags() {
  switch (dialog_->Style()) {
    case adm::kModalStyle:
    case adm::kResizingModalStyle:
      return 0x8A000000;
    case adm::kFloatingStyle:
    case adm::kTabbedFloatingStyle:
      return 0x5A000000;
    case adm::kResizingFloatingStyle:
    case adm::kTabbedResizingFloatingStyle:
      return 0xDA000000;
    case adm::kNoCloseFloatingStyle:
      return 0x1A000000;
    default:
      return 0x08000000;
  }
}

// ScopedSuite holds the host suite only for this call. Without the host table, the dialog or the
// suite, validation runs without the commit.
bool CAcroADMDialog::NotifyOK() {
  if (gAcroViewSweetPeaHFT && dialog_) {
    const host::ScopedSuite<host::ADMHostSuite> hostSuite(*gAcroViewSweetPeaHFT, adm::kHostSuite, kHostSuiteVersion);
    if (hostSuite.Get()) hostSuite.Get()->CommitPendingEdit(dialog_);
  }
  return ValidateAndSave();
}

// Detaching first leaves the OK item in place for the new object when the old one is deleted.
void CAcroADMDialog::ReplaceOKButtonItem(std::unique_ptr<CAcroADMDialogOKButtonItem> item) {
  if (okButton_) okButton_->Detach();
  okButton_ = std::move(item);
}
