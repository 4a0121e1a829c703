// The form conversion's code attached to an in-process viewer through the
// real loading protocol, without the block tool: start-up stops before the
// menus (nothing to convert into), but the host tables, the forms layer and
// the resources are bound, so the service, the field reader and the error
// reports can be tried on real documents.
#pragma once

#include <memory>
#include <string>

#include "formconvert/fields/ConversionOptions.h"
#include "formconvert/fields/Service.h"
#include "host/PluginEntry.h"
#include "support/HostHarness.h"

namespace korvid::testing {

class FormConvertHarness {
 public:
  explicit FormConvertHarness(const std::string& language = "ENU", char separator = '.')
      : harness_({.language = language}) {
    harness_.AttachLinkedPlugin(&PIMain, &PIResources);
    Service.CatchLanguage();
    cDecimalSeparator = separator;
    pMainOptions = std::make_unique<CConversionOptions>();
  }
  ~FormConvertHarness() {
    pMainOptions.reset();
    cDecimalSeparator = '.';
  }
  HostHarness& Harness() { return harness_; }

 private:
  HostHarness harness_;
};

}  // namespace korvid::testing
