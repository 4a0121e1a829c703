// Guards for the host calls that come in pairs (acquire and release, set and
// put back): the second half runs on every path out of the scope, exceptions
// included, and a failing release is dropped (it has nowhere to go).
#pragma once

#include <string_view>
#include <utility>

#include "host/ADM.h"
#include "host/AV.h"
#include "host/ErrorFrame.h"
#include "host/PDE.h"

namespace host {

// Gives a variable a value for the scope and puts back what it held.
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : variable_(variable), saved_(std::move(variable)) { variable_ = std::move(value); }
  ~ScopedValue() { variable_ = std::move(saved_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& variable_;
  T saved_;
};

// Runs a clean-up when the scope is left, unless dismissed first (for what
// is undone only when the work fails).
template <class CleanUp>
class ScopeExit {
 public:
  explicit ScopeExit(CleanUp cleanUp) : cleanUp_(std::move(cleanUp)) {}
  ~ScopeExit() {
    if (armed_) RunQuietly(cleanUp_);
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  void Dismiss() { armed_ = false; }

 private:
  CleanUp cleanUp_;
  bool armed_ = true;
};

// A page's content acquired for one owner, released when the scope is left.
class ScopedPageContent {
 public:
  ScopedPageContent(PagePDEContentTable& table, const PDPage& page, ExtensionID owner)
      : table_(table), page_(page), owner_(owner), content_(table.AcquirePageContent(page, owner)) {}
  ~ScopedPageContent() {
    RunQuietly([this] { table_.ReleasePageContent(page_, owner_); });
  }
  ScopedPageContent(const ScopedPageContent&) = delete;
  ScopedPageContent& operator=(const ScopedPageContent&) = delete;
  const PDEContentRef& Content() const { return content_; }

 private:
  PagePDEContentTable& table_;
  PDPage page_;
  ExtensionID owner_;
  PDEContentRef content_;
};

// A dialog-manager suite, released when the scope is left; null when the
// host does not have it.
template <class Suite>
class ScopedSuite {
 public:
  ScopedSuite(AcroViewSweetPeaTable& table, std::string_view name, int version)
      : table_(table), suite_(static_cast<Suite*>(table.AcquireSuite(name, version))) {}
  ~ScopedSuite() {
    if (suite_) RunQuietly([this] { table_.ReleaseSuite(suite_); });
  }
  ScopedSuite(const ScopedSuite&) = delete;
  ScopedSuite& operator=(const ScopedSuite&) = delete;
  Suite* Get() const { return suite_; }

 private:
  AcroViewSweetPeaTable& table_;
  Suite* suite_;
};

// A page view's platform port, released when the scope is left.
class ScopedPlatformPort {
 public:
  explicit ScopedPlatformPort(AVPageView& view) : view_(view), port_(view.AcquirePlatformPort()) {}
  ~ScopedPlatformPort() {
    if (port_) RunQuietly([this] { view_.ReleasePlatformPort(port_); });
  }
  ScopedPlatformPort(const ScopedPlatformPort&) = delete;
  ScopedPlatformPort& operator=(const ScopedPlatformPort&) = delete;
  void* Get() const { return port_; }

 private:
  AVPageView& view_;
  void* port_;
};

}  // namespace host
