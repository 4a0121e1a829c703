/*
 * Tests the viewer's document manager on a harness host: the order of open, front, save and close
 * notifications, saving in place and to a new path, failed saves, the save question on close, page
 * view geometry, zoom and fitting, draw passes, widget hit testing and the tally of files opened
 * and written. A Recorder registers one tap for each notification kind and turns each call into a
 * line of text with the document's title, so each test compares plain lists of lines taken with
 * Take.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/HostError.h"
#include "support/HostHarness.h"
#include "support/TempDir.h"
#include "viewer/core/ViewerServices.h"

namespace {

using host::AVNotification;
using korvid::testing::HostHarness;
using korvid::testing::TempDir;

const std::string kExample = KORVID_SOURCE_DIR "/examples/example.pdf";

// Reads the whole file as bytes, so a test can compare a file before and after a save.
std::string Read(const std::string& path) {
  std::ostringstream data;
  data << std::ifstream(path, std::ios::binary).rdbuf();
  return data.str();
}

// Records the notifications a host sends, each with the title of the
// document it names ("-" for none).
class Recorder {
 public:
  // Each Tap is allocated on its own and owned by taps_, so its address stays the same while the
  // vector grows; that address is the data given to Register, and Unregister must pass the same
  // one.
  explicit Recorder(viewer::Host& host) : host_(host) {
    const std::pair<AVNotification, const char*> kinds[] = {
        {AVNotification::PDDocDidOpen, "pd-did-open"},       {AVNotification::AVDocDidOpen, "did-open"},
        {AVNotification::AVAppFrontDocDidChange, "front"},   {AVNotification::AVDocWillClose, "will-close"},
        {AVNotification::PDDocWillClose, "pd-will-close"},   {AVNotification::PDDocWillSave, "will-save"},
        {AVNotification::PDDocWillSaveEx, "will-save-ex"},   {AVNotification::PDDocDidSave, "did-save"},
        {AVNotification::PageViewDidChange, "view-changed"}, {AVNotification::PageViewWillDraw, "will-draw"},
        {AVNotification::PageViewDidDraw, "did-draw"}};
    for (const auto& [which, name] : kinds) {
      taps_.push_back(std::make_unique<Tap>(Tap{this, name, which}));
      host.Notifications().Register(which, nullptr, &Record, taps_.back().get());
    }
  }
  // Unregisters every tap with the same procedure and data, so no notification reaches a Recorder
  // that is gone.
  ~Recorder() {
    for (const auto& tap : taps_) host_.Notifications().Unregister(tap->which, nullptr, &Record, tap.get());
  }
  // Hands back the events so far and empties the list, so each check sees only what happened since
  // the previous Take.
  std::vector<std::string> Take() { return std::exchange(events_, {}); }
  void Note(const std::string& event) { events_.push_back(event); }
  // Runs with every notification (after it is recorded).
  std::function<void(const std::string& name, const host::AVNotificationArgs&)> onEvent;

 private:
  struct Tap {
    Recorder* recorder;
    std::string name;
    AVNotification which;
  };
  // The title comes from the AVDoc when there is one, else from the PDDoc's AVDoc; a "front" call
  // with neither means no document is in front and becomes "front none". onEvent runs after the
  // line is stored, so anything it notes comes after that line.
  static void Record(const host::AVNotificationArgs& args, void* data) {
    const Tap& tap = *static_cast<Tap*>(data);
    std::string event = tap.name;
    if (args.avDoc) {
      event += " " + args.avDoc->Title();
    } else if (args.pdDoc && args.pdDoc->GetAVDoc()) {
      event += " " + args.pdDoc->GetAVDoc()->Title();
    } else if (tap.name == "front") {
      event += " none";
    }
    if (tap.name == "view-changed") event += " flags " + std::to_string(args.flags);
    tap.recorder->events_.push_back(event);
    if (tap.recorder->onEvent) tap.recorder->onEvent(tap.name, args);
  }
  viewer::Host& host_;
  std::vector<std::unique_ptr<Tap>> taps_;
  std::vector<std::string> events_;
};

// Members are built in declaration order: the folder, then the harness, then docs and the
// recorder, which both use the harness host; they are destroyed in reverse, so the recorder
// unregisters before the harness goes.
class DocumentsTest : public ::testing::Test {
 protected:
  // A copy of the example under another name in the test's folder.
  std::string Copy(const std::string& name) {
    const std::string path = dir.File(name);
    // copy_file throws when the target already exists, so each name can be used once in a test.
    std::filesystem::copy_file(kExample, path);
    return path;
  }

  TempDir dir;
  HostHarness harness;
  viewer::DocumentManager& docs = harness.Host().Documents();
  Recorder recorder{harness.Host()};
};

TEST_F(DocumentsTest, OpenFrontAndCloseNotifyInOrderAndHiddenDocumentsNeverComeToTheFront) {
  // The second argument decides whether the document is shown: the hidden one gets its open
  // notifications but never a "front".
  viewer::Document& a = docs.Open(Copy("a.pdf"), true);
  viewer::Document& hidden = docs.Open(Copy("hidden.pdf"), false);
  viewer::Document& c = docs.Open(Copy("c.pdf"), true);
  EXPECT_EQ(recorder.Take(),
            (std::vector<std::string>{"pd-did-open", "did-open a.pdf", "front a.pdf", "pd-did-open",
                                      "did-open hidden.pdf", "pd-did-open", "did-open c.pdf", "front c.pdf"}));
  EXPECT_EQ(docs.Front(), &c);
  // Bringing the hidden document forward changes nothing: c stays in front.
  hidden.BringToFront();
  c.BringToFront();
  EXPECT_EQ(docs.Front(), &c);
  a.BringToFront();
  EXPECT_EQ(docs.Front(), &a);
  EXPECT_TRUE(a.Close(true));
  // When the front document closes, the next shown document takes its place; the hidden one is
  // passed over.
  EXPECT_EQ(docs.Front(), &c) << "the next document in line";
  EXPECT_TRUE(c.Close(true));
  EXPECT_EQ(docs.Front(), nullptr) << "the hidden one stays behind";
  EXPECT_EQ(harness.Host().AcroView().GetActiveDoc(), nullptr);
  EXPECT_EQ(recorder.Take(),
            (std::vector<std::string>{"front a.pdf", "will-close a.pdf", "pd-will-close a.pdf", "front c.pdf",
                                      "will-close c.pdf", "pd-will-close c.pdf", "front none"}));
  // The hidden document is still open after both shown ones are closed.
  EXPECT_EQ(docs.Count(), 1);
}

TEST_F(DocumentsTest, ASaveBringsTheDocumentToTheFrontThenWillSaveWillSaveExWriteDidSave) {
  const std::string original = Copy("a.pdf");
  viewer::Document& a = docs.Open(original, true);
  docs.Open(Copy("b.pdf"), true);
  const std::string target = dir.File("saved.pdf");
  recorder.Take();
  // Checks at will-save-ex and at did-save whether the target exists, which shows the file is
  // written between the two.
  recorder.onEvent = [&](const std::string& name, const host::AVNotificationArgs&) {
    if (name == "will-save-ex" || name == "did-save")
      recorder.Note(std::filesystem::exists(target) ? "(file written)" : "(no file yet)");
  };
  // a is behind b here, so the save first brings it to the front; did-save already carries the new
  // title.
  a.Pdf().Save(host::ASPathName(target), host::kPDSaveFull);
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"front a.pdf", "will-save a.pdf", "will-save-ex a.pdf",
                                                       "(no file yet)", "did-save saved.pdf", "(file written)"}));
  // qpdf --check exits with 0 only when the written file is a well-formed PDF.
  EXPECT_EQ(std::system(("qpdf --check '" + target + "' >/dev/null").c_str()), 0);
}

TEST_F(DocumentsTest, ASaveToANewPathKeepsTheOpenDocumentWithWhatHandlersWrote) {
  viewer::Document& a = docs.Open(Copy("a.pdf"), true);
  // A will-save handler writes into the page, as the block tool does.
  recorder.onEvent = [&](const std::string& name, const host::AVNotificationArgs& args) {
    if (name != "will-save") return;
    // The handler changes the page at will-save; the checks below find the change both in the open
    // document and in the written file.
    host::CosObj page = args.pdDoc->AcquirePage(0)->GetCosObj();
    page.DictPut("KorvidTest", args.pdDoc->GetCosDoc()->NewString(false, "written at will-save"));
  };
  host::PDDoc* pdDoc = a.GetPDDoc();
  const std::string target = dir.File("saved.pdf");
  a.Pdf().Save(host::ASPathName(target), host::kPDSaveFull);
  EXPECT_EQ(docs.Front(), &a);
  // Saving to a new path keeps the same PDDoc open and only changes its title to the new file's
  // name.
  EXPECT_EQ(a.GetPDDoc(), pdDoc) << "the same document stays open";
  EXPECT_EQ(a.Title(), "saved.pdf");
  EXPECT_EQ(pdDoc->AcquirePage(0)->GetCosObj().DictGet("KorvidTest").StringValue(), "written at will-save");
  viewer::Document& reopened = docs.Open(target, false);
  EXPECT_EQ(reopened.Pdf().AcquirePage(0)->GetCosObj().DictGet("KorvidTest").StringValue(), "written at will-save");
  EXPECT_EQ(reopened.Pdf().NumPages(), 3);
}

TEST_F(DocumentsTest, AFailedSaveReportsItsErrorAndLeavesFileAndDocumentAsTheyWere) {
  const std::string path = Copy("a.pdf");
  const std::string before = Read(path);
  viewer::Document& a = docs.Open(path, true);
  recorder.onEvent = [&](const std::string& name, const host::AVNotificationArgs& args) {
    if (name == "did-save") recorder.Note("error " + std::to_string(args.error));
  };
  recorder.Take();
  // Writes fail once 100 bytes are written. a is already in front, so the four events are
  // will-save, will-save-ex, did-save under the old title, and the error noted from did-save,
  // which must be non-zero.
  a.Pdf().FailWritesAfterBytesForTesting(100);
  EXPECT_THROW(a.Pdf().Save(host::ASPathName(path), host::kPDSaveFull), host::HostError);
  const auto events = recorder.Take();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2], "did-save a.pdf");
  EXPECT_NE(events[3], "error 0");
  // The failed save leaves the original bytes and no other file in the folder.
  EXPECT_EQ(Read(path), before);
  EXPECT_EQ(docs.Front(), &a);
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename(), "a.pdf") << "no temporary file left behind";
}

TEST_F(DocumentsTest, ClosingAModifiedDocumentAsksAndSavesBeforeWillClose) {
  const std::string path = Copy("a.pdf");
  const std::string before = Read(path);
  viewer::Document& a = docs.Open(path, true);
  a.Pdf().SetFlags(host::kPDDocNeedsSave);
  // Close(false) asks about unsaved changes; with no answer queued the question is dismissed and
  // the close is cancelled.
  EXPECT_FALSE(a.Close(false)) << "unanswered: the question was dismissed, the close cancelled";
  EXPECT_EQ(harness.FrontEnd().Alerts().back().kind, viewer::script::RecordedAlert::Kind::Confirm);
  // Answer 2 is Don't Save: the document closes and the file keeps its bytes; answer 1, below,
  // saves first.
  harness.FrontEnd().QueueAlertAnswer(2);
  EXPECT_TRUE(a.Close(false)) << "Don't Save: closed without saving";
  EXPECT_EQ(Read(path), before);

  viewer::Document& again = docs.Open(path, true);
  // A real change, so the saved file differs from what was there before.
  again.Pdf().AcquirePage(0)->GetCosObj().DictPut("Changed", again.Pdf().GetCosDoc()->NewBoolean(false, true));
  again.Pdf().SetFlags(host::kPDDocNeedsSave);
  recorder.Take();
  harness.FrontEnd().QueueAlertAnswer(1);
  EXPECT_TRUE(again.Close(false));
  const auto events = recorder.Take();
  ASSERT_GE(events.size(), 3u);
  // The save comes first, and did-save comes before will-close.
  EXPECT_EQ(events[0], "will-save a.pdf");
  EXPECT_NE(std::find(events.begin(), events.end(), "did-save a.pdf"), events.end());
  EXPECT_LT(std::find(events.begin(), events.end(), "did-save a.pdf"),
            std::find(events.begin(), events.end(), "will-close a.pdf"));
  EXPECT_NE(Read(path), before);
}

TEST_F(DocumentsTest, PageViewNavigationAndZoomNotifyWithTheirFlags) {
  viewer::Document& a = docs.Open(Copy("a.pdf"), true);
  viewer::PageView& view = a.View();
  recorder.Take();
  view.GoToPage(2);
  // GoToPage notifies with flags 2 and ZoomTo with flags 8, while SetPageNum turns the page
  // silently; with three pages, page 3 and page -1 are out of range and throw.
  view.SetPageNum(0);  // no drawing, no notification
  EXPECT_EQ(view.GetPageNum(), 0);
  view.ZoomTo(host::fixedOne * 2);
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"view-changed a.pdf flags 2", "view-changed a.pdf flags 8"}));
  EXPECT_THROW(view.GoToPage(3), host::HostError);
  EXPECT_THROW(view.SetPageNum(-1), host::HostError);
}

TEST_F(DocumentsTest, HeadlessViewsShowTheWholePageFromTheCropBoxCorner) {
  viewer::PageView& view = docs.Open(Copy("a.pdf"), true).View();
  // At zoom 1 both rectangles are the page's size in points, 612 by 792; page 1 is turned by 90
  // degrees, so its gray rectangle is 792 by 612, and at half zoom the aperture is 396 by 306.
  EXPECT_EQ(view.GetGrayRect(), (host::AVRect{0, 0, 612, 792}));
  EXPECT_EQ(view.GetAperture(), (host::AVRect{0, 0, 612, 792}));
  view.SetPageNum(1);  // turned by 90 degrees
  EXPECT_EQ(view.GetGrayRect(), (host::AVRect{0, 0, 792, 612}));
  view.ZoomTo(host::fixedOne / 2);
  EXPECT_EQ(view.GetAperture(), (host::AVRect{0, 0, 396, 306}));
  // Page 2's bottom-left corner is shown top-left.
  EXPECT_EQ(view.PointToDevice({0, 0}), (host::AVPoint{0, 0}));
  // A zoom of 1.0e7 puts the page's device size beyond what the view allows, so asking for the
  // gray rectangle throws.
  view.SetZoomFactor(1.0e7);
  EXPECT_THROW(view.GetGrayRect(), host::HostError);
  harness.Settle();  // painting beyond the limit draws nothing and does not fail
}

TEST_F(DocumentsTest, FitPageAndFitWidthFillTheVisibleAreaOfTheCurrentPage) {
  viewer::PageView& view = docs.Open(Copy("a.pdf"), true).View();
  // No viewport size is set yet, so FitPage leaves the zoom at 1.
  view.FitPage();  // no visible area yet: nothing to fit
  EXPECT_DOUBLE_EQ(view.ZoomFactor(), 1.0);
  // 306 / 612 is 0.5 while 1000 / 792 is above 1, so the width decides; in the next case 396 / 792
  // is 0.5 and the height decides.
  view.SetViewportSize(306, 1000);
  view.FitPage();
  EXPECT_DOUBLE_EQ(view.ZoomFactor(), 0.5);  // the width decides
  view.SetViewportSize(1000, 396);
  view.FitPage();
  EXPECT_DOUBLE_EQ(view.ZoomFactor(), 0.5);  // the height decides
  view.GoToPage(1);                          // on its side: 792 wide
  view.FitWidth();
  // FitWidth looks at the width alone: 1000 over the turned page's 792 points.
  EXPECT_DOUBLE_EQ(view.ZoomFactor(), 1000.0 / 792);
}

TEST_F(DocumentsTest, QuitClosesEveryDocumentAskingToSaveFirst) {
  const std::string path = Copy("a.pdf");
  docs.Open(path, true).Pdf().SetFlags(host::kPDDocNeedsSave);
  docs.Open(Copy("b.pdf"), true);
  harness.FrontEnd().QueueAlertAnswer(1);
  // Quit closes both documents; only a has unsaved changes, so only a is asked about, and answer 1
  // saves it.
  EXPECT_TRUE(harness.Host().ChooseMenuItem(*harness.Host().Menus().FindItem("Quit")));
  EXPECT_EQ(docs.Count(), 0);
  EXPECT_EQ(harness.FrontEnd().AlertTexts(), std::vector<std::string>{"Save the changes to \"a.pdf\" before closing?"});
}

// A drawing procedure that draws on the port and asks for an alert.
struct DrawLog {
  // Data for DrawAndAlert: the recorder to note that the procedure ran and the viewer services to
  // raise the alert.
  Recorder* recorder;
  viewer::ViewerServices* viewer;
};

// Takes the port as a DrawSurface during the pass, frames a rectangle and gives the port back
// before raising an alert; the test shows the alert is shown only after did-draw.
void DrawAndAlert(host::AVPageView* view, const host::AVRect*, void* data) {
  auto* log = static_cast<DrawLog*>(data);
  log->recorder->Note("draw proc");
  auto* surface = static_cast<viewer::DrawSurface*>(view->AcquirePlatformPort());
  surface->FrameRect({10, 10, 50, 50});
  view->ReleasePlatformPort(surface);
  log->viewer->AlertNote("from the paint");
}

TEST_F(DocumentsTest, DrawPassesAreBracketedAndAlertsFromThemComeAfter) {
  viewer::Document& a = docs.Open(Copy("a.pdf"), true);
  harness.Settle();
  DrawLog log{&recorder, &harness.Host().Viewer()};
  // Registers the drawing procedure for every page view, so the next paint of a calls it between
  // will-draw and did-draw.
  harness.Host().AcroView().RegisterForPageViewDrawing(&DrawAndAlert, &log);
  recorder.onEvent = [&](const std::string& name, const host::AVNotificationArgs&) {
    if (name == "did-draw") recorder.Note(harness.FrontEnd().Alerts().empty() ? "(no alert yet)" : "(alert shown)");
  };
  recorder.Take();
  a.View().Invalidate(nullptr);
  harness.Settle();
  EXPECT_EQ(recorder.Take(),
            (std::vector<std::string>{"will-draw a.pdf", "draw proc", "did-draw a.pdf", "(no alert yet)"}));
  EXPECT_EQ(harness.FrontEnd().AlertTexts(), (std::vector<std::string>{"from the paint"}));
  const auto& ops = harness.FrontEnd().LastPass(a.View());
  ASSERT_FALSE(ops.empty());
  // The last drawing operation of the pass is the rectangle framed by the procedure.
  EXPECT_EQ(ops.back().rect, (host::AVRect{10, 10, 50, 50}));

  // Outside a pass the port draws nowhere, and the view is painted again.
  recorder.Take();
  // Outside a pass the port is still handed out, and giving it back asks for a repaint, which
  // Settle then runs, starting with will-draw.
  void* port = a.View().AcquirePlatformPort();
  ASSERT_NE(port, nullptr);
  a.View().ReleasePlatformPort(port);
  harness.Settle();
  EXPECT_EQ(recorder.Take().front(), "will-draw a.pdf");
  harness.Host().AcroView().UnregisterForPageViewDrawing(&DrawAndAlert);
}

TEST_F(DocumentsTest, TheTopmostWidgetUnderADevicePoint) {
  viewer::PageView& view = docs.Open(Copy("a.pdf"), true).View();
  const host::ASAtom widget = harness.Host().Core().AtomFromString("Widget");
  // The text field's rectangle is [180 590 400 610] in a 792-point-high page.
  const host::PDAnnot field = view.AnnotAtPoint(200, 792 - 600, widget);
  ASSERT_TRUE(field.IsValid());
  EXPECT_EQ(field.GetCosObj().DictGet("T").StringValue(), "name");
  EXPECT_FALSE(view.AnnotAtPoint(20, 20, widget).IsValid());
}

}  // namespace

namespace {

// A command that works through files is judged by what it opened and saved.
TEST_F(DocumentsTest, TheTallySaysWhetherEveryFileACommandOpenedWasWritten) {
  // A tally is a snapshot; EveryFileWasWritten compares two of them and is true only when each
  // document opened in between was saved.
  const viewer::DocumentTally start = docs.Tally();
  viewer::Document& a = docs.Open(Copy("a.pdf"), false);
  viewer::Document& b = docs.Open(Copy("b.pdf"), false);
  a.Pdf().Save(host::ASPathName(dir.File("a-out.pdf")), host::kPDSaveFull);
  EXPECT_FALSE(viewer::EveryFileWasWritten(start, docs.Tally())) << "b is not written yet";
  b.Pdf().Save(host::ASPathName(dir.File("b-out.pdf")), host::kPDSaveFull);
  EXPECT_TRUE(viewer::EveryFileWasWritten(start, docs.Tally()));

  const viewer::DocumentTally second = docs.Tally();
  // A file that failed to open counts against the tally even though no document was made.
  EXPECT_THROW(docs.Open(dir.File("missing.pdf"), false), host::HostError);
  EXPECT_FALSE(viewer::EveryFileWasWritten(second, docs.Tally())) << "a file that did not open";

  const viewer::DocumentTally third = docs.Tally();
  viewer::Document& c = docs.Open(Copy("c.pdf"), false);
  c.Pdf().FailWritesAfterBytesForTesting(100);
  EXPECT_THROW(c.Pdf().Save(host::ASPathName(dir.File("c-out.pdf")), host::kPDSaveFull), host::HostError);
  // -1 turns the write failure off; the later good save does not make up for the failed one.
  c.Pdf().FailWritesAfterBytesForTesting(-1);
  c.Pdf().Save(host::ASPathName(dir.File("c-out.pdf")), host::kPDSaveFull);
  EXPECT_FALSE(viewer::EveryFileWasWritten(third, docs.Tally())) << "a save failed on the way";
}

}  // namespace
