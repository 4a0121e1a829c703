/*
 * Implements the widget lists. CDocAcroFormFields keeps widget annotations in insertion order
 * without duplicates, and CPageAnnotations fills one from a page's annotations in page order.
 */
#include "formconvert/fields/PageAnnotations.h"

#include <algorithm>

#include "host/ErrorFrame.h"
#include "host/PluginEntry.h"

namespace {

constexpr const char* kWidgetSubtype = "Widget";

}  // namespace

bool CDocAcroFormFields::IsAcroFormAnnotation(const host::PDAnnot& annot) {
  // A host error while reading the annotation counts as not a widget.
  return host::RunQuietly(
      [&] { return annot.IsValid() && annot.Subtype() == gCoreHFT->AtomFromString(kWidgetSubtype); }, false);
}

bool CDocAcroFormFields::FindAnnotation(const host::PDAnnot& annot) const {
  return std::find(annotations_.begin(), annotations_.end(), annot) != annotations_.end();
}

void CDocAcroFormFields::AddAnnotation(const host::PDAnnot& annot) {
  if (IsAcroFormAnnotation(annot) && !FindAnnotation(annot)) annotations_.push_back(annot);
}

void CDocAcroFormFields::RemoveAnnotation(const host::PDAnnot& annot) { std::erase(annotations_, annot); }

host::PDAnnot CDocAcroFormFields::GetNthAnnotation(int n) const {
  // Checked against the current size, so an index made stale by a removal gives the null
  // annotation.
  if (n < 0 || n >= GetSize()) return {};
  return annotations_[static_cast<std::size_t>(n)];
}

CPageAnnotations::CPageAnnotations(host::AVDoc* doc, const host::PDPage& page) : page_(page), widgets_(doc) {
  // A null page gives an empty list.
  if (page_.IsNull()) return;
  const int count = page_->NumAnnots();
  for (int i = 0; i < count; ++i) widgets_.AddAnnotation(page_->GetAnnot(i));
}
