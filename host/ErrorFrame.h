// The one way plug-in code stops an exception: a frame around a host
// callback, an entry point or a step whose failure must not undo the rest.
// Nothing of any type leaves a frame.
#pragma once

#include <type_traits>
#include <utility>

namespace host {

namespace detail {
// Runs report(context) inside the frame's handler, where it may read the
// error with CurrentErrorCode; what the report throws is dropped.
template <class Report>
void ReportInFrame(Report& report, const char* context) noexcept {
  if constexpr (!std::is_null_pointer_v<Report>) {
    try {
      report(context);
    } catch (...) {  // a report that fails has nowhere to go
    }
  }
}
}  // namespace detail

// Runs body. When it throws, report(context) shows the error (nullptr shows
// nothing) and the frame answers onError instead of body's result.
template <class Report, class Body, class Result = std::invoke_result_t<Body&>>
requires(!std::is_void_v<Result>) Result
    RunFrame(const char* context, Report report, Body&& body, std::type_identity_t<Result> onError)
noexcept {
  try {
    return body();
  } catch (...) {
    detail::ReportInFrame(report, context);
  }
  return onError;
}

template <class Report, class Body>
requires std::is_void_v<std::invoke_result_t<Body&>>
void RunFrame(const char* context, Report report, Body&& body) noexcept {
  try {
    body();
  } catch (...) {
    detail::ReportInFrame(report, context);
  }
}

// A frame that reports nothing: for steps whose failure the user need not
// hear of (a cursor that cannot be loaded, a release during clean-up).
template <class Body, class Result = std::invoke_result_t<Body&>>
requires(!std::is_void_v<Result>) Result RunQuietly(Body&& body, std::type_identity_t<Result> onError)
noexcept { return RunFrame(nullptr, nullptr, std::forward<Body>(body), std::move(onError)); }

template <class Body>
requires std::is_void_v<std::invoke_result_t<Body&>>
void RunQuietly(Body&& body) noexcept { RunFrame(nullptr, nullptr, std::forward<Body>(body)); }

}  // namespace host
