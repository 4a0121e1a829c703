// A test plug-in that makes blocks through the block tool's exported table,
// as the form conversion plug-in does. It binds "Zolt:MarkUp_Content"
// version 1 by name while importing and adds three items to the Edit menu;
// each converts the widgets of the front document's current page in the
// conversion order (open the undo step; per field create the block, then
// set its properties in ascending byte order of their names; close the
// step; bring the block tool forward) with its own mode:
//   Caller:Convert        keep converted fields linked, a field converted again gets a new block
//   Caller:ConvertUpdate  keep converted fields linked, refill the block already linked
//   Caller:ConvertUnlink  no link (the fields would be removed)
// Each answer is logged (see ProbeLog.h) as "caller:..." lines.
#include <string>
#include <vector>

#include "blocktool/host/MarkupContentHFTCalls.h"
#include "host/ErrorFrame.h"
#include "host/PluginEntry.h"
#include "probe/ProbeLog.h"

namespace {

using namespace markup_hft;

const host::SelectorTable* gMarkupContent = nullptr;
std::vector<host::AVMenuItem*> gItems;

constexpr ConvertingAcroFormMode kFieldKinds =
    ModeTextFields | ModeButtonFields | ModeChoiceFields | ModeSignatureFields;

struct CallerItem {
  const char* name;
  ConvertingAcroFormMode mode;
};
const CallerItem kItems[] = {
    {"Caller:Convert", kFieldKinds | ModeKeepConverted | ModeKeepOthers},
    {"Caller:ConvertUpdate", kFieldKinds | ModeKeepConverted | ModeKeepOthers | ModeUpdateBlock},
    {"Caller:ConvertUnlink", kFieldKinds | ModeRemoveConverted | ModeKeepOthers}};

void Log(const std::string& line) { ProbeLog("caller:" + line); }

// The field's name: its own T or its parent's.
std::string FieldName(const host::CosObj& widget) {
  for (host::CosObj node = widget; node.IsDict(); node = node.DictGet("Parent")) {
    const host::CosObj name = node.DictGet("T");
    if (name.Type() == host::CosType::String) return host::ASText::FromPDText(name.StringValue()).UTF8();
  }
  return {};
}

// The font resource name of the field's default appearance ("/Helv 12 Tf").
std::string AppearanceFont(const host::CosObj& widget) {
  const host::CosObj da = widget.DictGet("DA");
  if (da.Type() != host::CosType::String) return {};
  const std::string text = da.StringValue();
  const auto slash = text.find('/');
  if (slash == std::string::npos) return {};
  return text.substr(slash + 1, text.find(' ', slash) - slash - 1);
}

void SetText(host::AVDoc* doc, std::int32_t id, const std::string& field, const char* tag, const std::string& text) {
  const std::int32_t status =
      CallOr<kSetMarkupContentBlockTextProperty>(*gMarkupContent, kFailed, doc, id, tag, host::ASText::FromUTF8(text));
  Log("set " + field + " " + tag + " " + std::to_string(status));
}

void ConvertField(host::AVDoc* doc, host::AVPageView* view, host::PDAnnot widget, ConvertingAcroFormMode mode) {
  const host::CosObj dict = widget.GetCosObj();
  const std::string field = FieldName(dict);
  const host::AVRect rect = view->RectToDevice(widget.Rect());
  const std::int32_t id =
      CallOr<kCreateMarkupContentBlockFromAnnotation>(*gMarkupContent, kFailed, doc, rect, widget, mode);
  Log("block " + field + " " + std::to_string(id));
  if (id < 0) return;
  SetText(doc, id, field, "Korvid:field:name", field);
  SetText(doc, id, field, "Name", field);
  host::PDColorValue background;
  background.space = host::PDColorSpaceCode::DeviceRGB;
  background.value[0] = host::fixedOne;
  background.value[1] = host::fixedOne / 2;
  const std::int32_t colored =
      CallOr<kSetMarkupContentBlockColorProperty>(*gMarkupContent, kFailed, doc, id, "backgroundcolor", &background);
  Log("set " + field + " backgroundcolor " + std::to_string(colored));
  if (const std::string font = AppearanceFont(dict); !font.empty()) SetText(doc, id, field, "fontname", font);
}

void ConvertFrontPage(ConvertingAcroFormMode mode) {
  Log("enabled " + std::to_string(CallOr<kIsMarkupContentToolEnable>(*gMarkupContent, host::ASBool{0})));
  host::AVDoc* doc = gAcroViewHFT->GetActiveDoc();
  host::AVPageView* view = doc ? doc->GetPageView() : nullptr;
  if (!view) return;
  const host::PDPage page = view->AcquirePage();
  const host::ASAtom widgetType = gCoreHFT->AtomFromString("Widget");
  std::vector<host::PDAnnot> widgets;
  for (int i = 0; i < page->NumAnnots(); ++i) {
    if (host::PDAnnot annot = page->GetAnnot(i); annot.IsValid() && annot.Subtype() == widgetType)
      widgets.push_back(annot);
  }
  Call<kActivateCurrentPageBackup>(*gMarkupContent);
  for (const host::PDAnnot& widget : widgets) ConvertField(doc, view, widget, mode);
  Call<kSetCurrentPageUndoBackup>(*gMarkupContent);
  Call<kSetMarkupContentToolActive>(*gMarkupContent);
  Log("done");
}

void ConvertPage(void* item) {
  const ConvertingAcroFormMode mode = static_cast<const CallerItem*>(item)->mode;
  host::RunFrame(
      "ConvertPage", [](const char* where) { Log(std::string("failed in ") + where); },
      [&] { ConvertFrontPage(mode); });
}

}  // namespace

host::ASAtom GetExtensionName() { return gCoreHFT->AtomFromString("Caller:MarkupContent"); }

bool PluginExportHFTs() { return true; }

bool PluginImportReplaceAndRegister() {
  gMarkupContent = Bind(*gCoreHFT);
  Log(std::string("import ") + (gMarkupContent ? "found" : "missing"));
  return true;
}

bool PluginInit() {
  if (!gMarkupContent) return true;
  host::AVMenu* edit = gAcroViewHFT->GetMenubar()->AcquireMenuByName("Edit");
  if (!edit) return false;
  for (const CallerItem& item : kItems) {
    host::AVMenuItem* menuItem = gAcroViewHFT->NewMenuItem(item.name, item.name, nullptr, false, 0, 0, 0, gExtensionID);
    menuItem->SetExecuteProc(&ConvertPage, const_cast<CallerItem*>(&item));
    edit->AddItem(menuItem, host::kMenuAppend);
    gItems.push_back(menuItem);
  }
  edit->Release();
  return true;
}

bool PluginUnload() {
  for (host::AVMenuItem* item : gItems) {
    item->Remove();
    item->Release();
  }
  gItems.clear();
  gMarkupContent = nullptr;
  return true;
}
