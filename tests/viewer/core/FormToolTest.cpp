// The form tool: clicks and the Edit menu change the widget selection and
// the form only through the selection server's nine procedures, so a
// plug-in that replaced them hears of every change.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include "support/HostHarness.h"
#include "support/PdfTestSupport.h"
#include "viewer/core/FormTool.h"

namespace {

using korvid::testing::HostHarness;

// What the replaced procedures heard, and the host's procedures they call on.
std::vector<std::string> gCalls;
// The host's own procedures, copied before Hook replaces them; the wrappers call through it and
// TearDown puts it back.
host::AVFormsSelectionServer gSaved;

// A widget's name is its T string; anything else shows as "?".
std::string NameOf(const host::PDAnnot& annot) {
  const host::CosObj t = annot.GetCosObj().DictGet("T");
  return t.Type() == host::CosType::String ? t.StringValue() : "?";
}

// Copies the server, then replaces each of its nine procedures with a wrapper that records the
// call and passes it on to the copy; the wrappers capture nothing and reach the copy only through
// gSaved.
void Hook(host::AVFormsSelectionServer& server) {
  gSaved = server;
  server.GettingSelection = [](host::AVDoc* doc, host::PDAnnot annot, void* data) {
    gCalls.push_back("getting " + NameOf(annot));
    return gSaved.GettingSelection(doc, annot, data);
  };
  server.AddedToSelection = [](host::AVDoc* doc, host::PDAnnot annot, void* data) {
    gCalls.push_back("added " + NameOf(annot));
    gSaved.AddedToSelection(doc, annot, data);
  };
  server.LosingSelection = [](host::AVDoc* doc, host::PDAnnot annot, void* data) {
    gCalls.push_back("losing");
    gSaved.LosingSelection(doc, annot, data);
  };
  server.RemovedFromSelection = [](host::AVDoc* doc, host::PDAnnot annot, void* data) {
    gCalls.push_back("removed " + NameOf(annot));
    gSaved.RemovedFromSelection(doc, annot, data);
  };
  server.SelectAll = [](host::AVDoc* doc, void* data) {
    gCalls.push_back("select-all");
    return gSaved.SelectAll(doc, data);
  };
  server.Delete = [](host::AVDoc* doc, void* data) {
    gCalls.push_back("delete");
    gSaved.Delete(doc, data);
  };
  server.Cut = [](host::AVDoc* doc, void* data) {
    gCalls.push_back("cut");
    gSaved.Cut(doc, data);
  };
  server.Copy = [](host::AVDoc* doc, void* data) {
    gCalls.push_back("copy");
    gSaved.Copy(doc, data);
  };
  server.Paste = [](host::AVDoc* doc, void* data) {
    gCalls.push_back("paste");
    gSaved.Paste(doc, data);
  };
}

// Records each widget added to a page, with its name and the page number counted from 1.
void AnnounceAdded(const host::AVNotificationArgs& args, void*) {
  gCalls.push_back("did-add " + NameOf(args.annot) + " on page " + std::to_string(args.page->Number() + 1));
}

// Page 1: text fields A (at device 50,72 - 150,92), B (50,122 - 150,142)
// and C (200,72 - 300,92), C a kid of field "group"; page 2: D.
void WriteForm(const std::filesystem::path& path) {
  // The page is 792 points high at zoom 1, so A's rectangle [50 700 150 720] shows at device y
  // from 792 - 720 = 72 to 92. C has no /FT of its own: its type and /DA come from its parent
  // field "group", and "group", not C, is listed in /Fields.
  korvid::test::WritePdf(path, [](QPDF& qpdf) {
    QPDFObjectHandle fields = QPDFObjectHandle::newArray();
    const auto widget = [&](QPDFObjectHandle page, const std::string& text) {
      // Each widget becomes an indirect object with /P naming its page, and is appended to the
      // page's /Annots, which is made when the page has none.
      QPDFObjectHandle w = qpdf.makeIndirectObject(QPDFObjectHandle::parse(&qpdf, text));
      w.replaceKey("/P", page);
      QPDFObjectHandle annots = page.getKey("/Annots");
      if (!annots.isArray()) page.replaceKey("/Annots", annots = QPDFObjectHandle::newArray());
      annots.appendItem(w);
      return w;
    };
    QPDFObjectHandle one = korvid::test::AddPage(qpdf, {});
    QPDFObjectHandle two = korvid::test::AddPage(qpdf, {});
    fields.appendItem(widget(one, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (A) /Rect [50 700 150 720] >>"));
    fields.appendItem(widget(one, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (B) /Rect [50 650 150 670] >>"));
    // A field with no widget of its own, whose /FT and /DA its kid C inherits.
    QPDFObjectHandle group =
        qpdf.makeIndirectObject(QPDFObjectHandle::parse("<< /FT /Tx /T (group) /DA (/F1 9 Tf) >>"));
    QPDFObjectHandle c = widget(one, "<< /Type /Annot /Subtype /Widget /T (C) /Rect [200 700 300 720] >>");
    c.replaceKey("/Parent", group);
    group.replaceKey("/Kids", QPDFObjectHandle::newArray({c}));
    fields.appendItem(group);
    fields.appendItem(widget(two, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (D) /Rect [50 700 150 720] >>"));
    qpdf.getRoot().replaceKey(
        "/AcroForm",
        qpdf.makeIndirectObject(QPDFObjectHandle::parse("<< /DR << /Font << /F1 << /BaseFont /Courier >> >> >> >>")));
    qpdf.getRoot().getKey("/AcroForm").replaceKey("/Fields", fields);
  });
}

class FormToolTest : public ::testing::Test {
 protected:
  // The server is hooked before any click and the calls list is cleared after, so every call
  // recorded comes from the test's own steps; the Form tool is made active last.
  void SetUp() override {
    WriteForm(folder_ / "form.pdf");
    doc_ = &harness_.Open((folder_ / "form.pdf").string());
    host::AcroViewTable& av = harness_.Host().AcroView();
    server_ = av.GetFormsSelectionServer(harness_.Host().Core().AtomFromString("Authoring"));
    ASSERT_NE(server_, nullptr);
    Hook(*server_);
    gCalls.clear();
    av.RegisterNotification(host::AVNotification::PDPageDidAddAnnot, nullptr, &AnnounceAdded, nullptr);
    harness_.Host().SetActiveTool(harness_.Host().Tools().ByTypeName("Form"), true);
  }
  void TearDown() override {
    // Puts the host's own procedures back before the harness that owns the server is destroyed.
    if (server_) *server_ = gSaved;
  }

  std::vector<std::string> Selected() {
    std::vector<std::string> names;
    for (const host::PDAnnot& a : harness_.Host().GetFormTool().Selection(*doc_)) names.push_back(NameOf(a));
    return names;
  }
  bool Choose(const char* item) { return harness_.Host().ChooseMenuItem(*harness_.Host().Menus().FindItem(item)); }
  std::vector<std::string> Calls() { return std::exchange(gCalls, {}); }
  std::vector<std::string> WidgetsOnPage(int page) {
    std::vector<std::string> names;
    const host::PDPage p = doc_->Pdf().AcquirePage(page);
    for (int i = 0; i < p->NumAnnots(); ++i) names.push_back(NameOf(p->GetAnnot(i)));
    return names;
  }
  // Counts only the top-level entries of /Fields, so a kid such as C is counted through "group".
  int NumFields() { return doc_->Pdf().Catalog().DictGet("AcroForm").DictGet("Fields").ArrayLength(); }

  korvid::test::ScratchFolder folder_;
  HostHarness harness_;
  viewer::Document* doc_ = nullptr;
  host::AVFormsSelectionServer* server_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(FormToolTest, ClicksSelectThroughTheServer) {
  // Each step clicks at a device point with modifiers and gives the procedures expected and the
  // selection after: clicking the selection again calls nothing, shift adds or removes a widget, a
  // plain click elsewhere loses the selection and gets the new one, a click on no widget only
  // loses it, and shift with nothing selected gets the widget.
  struct Step {
    int x, y, modifiers;
    Lines calls, selected;
  } steps[] = {
      {100, 80, 0, {"getting A"}, {"A"}},
      {100, 80, 0, {}, {"A"}},  // already the selection
      {100, 130, host::kModifierShift, {"added B"}, {"A", "B"}},
      {100, 80, host::kModifierShift, {"removed A"}, {"B"}},
      {250, 80, 0, {"losing", "getting C"}, {"C"}},
      {400, 400, 0, {"losing"}, {}},
      {400, 400, 0, {}, {}},
      {250, 80, host::kModifierShift, {"getting C"}, {"C"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y) + " " + std::to_string(s.modifiers));
    harness_.Click(s.x, s.y, s.modifiers);
    EXPECT_EQ(Calls(), s.calls);
    EXPECT_EQ(Selected(), s.selected);
  }
}

TEST_F(FormToolTest, EditMenuActsOnTheSelectedWidgets) {
  // Paste fails before anything is copied, and Copy fails with nothing selected.
  EXPECT_FALSE(Choose("Paste"));  // nothing copied yet
  EXPECT_FALSE(Choose("Copy"));   // nothing selected
  EXPECT_TRUE(Choose("SelectAll"));
  // Select All takes the widgets of the page shown only, so D on page 2 is left out.
  EXPECT_EQ(Selected(), (Lines{"A", "B", "C"}));  // the page shown only
  EXPECT_TRUE(Choose("Copy"));
  doc_->View().GoToPage(1);
  EXPECT_TRUE(Choose("Paste"));
  // Each copy is a field of its own with a name of its own ("group.C" is
  // taken, "C" is not), and is announced.
  EXPECT_EQ(Calls(), (Lines{"select-all", "copy", "paste", "did-add A_1 on page 2", "did-add B_1 on page 2",
                            "did-add C on page 2"}));
  // The pasted widgets come after D; A and B are taken, so the copies become A_1 and B_1, while C
  // is free as a top-level name because the existing one is "group.C". Three new fields make 4 + 3
  // = 7.
  EXPECT_EQ(Selected(), (Lines{"A_1", "B_1", "C"}));
  EXPECT_EQ(WidgetsOnPage(1), (Lines{"D", "A_1", "B_1", "C"}));
  EXPECT_EQ(NumFields(), 7);
  const host::CosObj pastedC = harness_.Host().GetFormTool().Selection(*doc_).back().GetCosObj();
  // The pasted C stands alone and carries the /DA it had inherited from "group".
  EXPECT_TRUE(pastedC.DictGet("Parent").IsNull());
  EXPECT_EQ(pastedC.DictGet("DA").StringValue(), "/F1 9 Tf");  // what it inherited comes along

  // Clear goes through Delete, removes the three pasted widgets from the page and their fields
  // from the form, back to 4.
  EXPECT_TRUE(Choose("Clear"));
  EXPECT_EQ(Calls(), Lines{"delete"});
  EXPECT_EQ(Selected(), Lines{});
  EXPECT_EQ(WidgetsOnPage(1), Lines{"D"});
  EXPECT_EQ(NumFields(), 4);

  doc_->View().GoToPage(0);
  // A click on C selects it, which is where "getting C" in the calls below comes from.
  harness_.Click(250, 80);
  EXPECT_TRUE(Choose("Cut"));
  EXPECT_EQ(WidgetsOnPage(0), (Lines{"A", "B"}));
  // Cutting C takes it out of the kids of "group", the third field.
  EXPECT_TRUE(doc_->Pdf().Catalog().DictGet("AcroForm").DictGet("Fields").ArrayGet(2).DictGet("Kids").ArrayLength() ==
              0);
  EXPECT_TRUE(Choose("Paste"));  // what was cut comes back, under its own name again
  EXPECT_EQ(WidgetsOnPage(0), (Lines{"A", "B", "C"}));
  EXPECT_EQ(Calls(), (Lines{"getting C", "cut", "paste", "did-add C on page 1"}));

  const auto saved = folder_ / "saved.pdf";
  doc_->Pdf().Save(host::ASPathName(saved.string()), host::kPDSaveFull);
  // The form after pasting, clearing, cutting and pasting still saves as a file qpdf accepts.
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(saved));
}

TEST_F(FormToolTest, PastesIntoAnotherDocumentAndOutlinesTheSelection) {
  harness_.Click(100, 80);
  EXPECT_TRUE(Choose("Copy"));
  harness_.Settle();
  const auto& ops = harness_.FrontEnd().LastPass(doc_->View());
  const auto framed = [&](host::AVRect r) {
    return std::any_of(ops.begin(), ops.end(), [&](const viewer::script::DrawOp& op) {
      return op.kind == viewer::script::DrawOp::Kind::Frame && op.rect == r;
    });
  };
  // The selection is outlined 2 units outside A's device rectangle 50,72 - 150,92.
  EXPECT_TRUE(framed({48, 70, 152, 94}));

  korvid::test::WriteOnePagePdf(folder_ / "blank.pdf");
  viewer::Document& blank = harness_.Open((folder_ / "blank.pdf").string());
  // The source document is closed before pasting, so the paste works from the copy alone.
  doc_->Close(true);  // the copy does not need its document any more
  // The paste goes into the blank document, the one left open, where A keeps its name since
  // nothing there uses it.
  EXPECT_TRUE(Choose("Paste"));
  const host::PDPage page = blank.Pdf().AcquirePage(0);
  ASSERT_EQ(page->NumAnnots(), 1);
  EXPECT_EQ(NameOf(page->GetAnnot(0)), "A");
  const auto saved = folder_ / "pasted.pdf";
  blank.Pdf().Save(host::ASPathName(saved.string()), host::kPDSaveFull);
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(saved));
}

}  // namespace
