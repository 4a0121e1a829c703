// Clicks, drags and keys on a page view reach the active tool in the
// current page's device space. The rule under the title of the example's
// first page (page y 680, x 72 to 540) is found in what the view shows, and
// the tool must be told the device point the rule has at that zoom and
// rotation: what a person clicks on is what the tool hears about.
#include <optional>

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "support/QtTestSupport.h"
#include "support/TestBlob.h"
#include "viewer/core/PageView.h"
#include "viewer/core/ViewerServices.h"

namespace korvid::qttest {
namespace {

// Reached from the tool record's AdjustCursor, a lambda with no captures that cannot see the
// fixture; it is set before that tool is made active.
viewer::Host* gHost = nullptr;

// Page space counts y up from the bottom of a 792-high page, so the device y of the rule is (792 -
// 680) * zoom.
constexpr double kRuleY = 680;  // page space
constexpr double kRuleLeft = 72;

// One straight run of dark pixels: start is its first pixel and length is its count of pixels.
struct Line {
  QPoint start;  // viewport pixels
  int length = 0;
};

// A grey under 200 counts as dark, so anti-aliased edge pixels of the rule join the run.
bool Dark(QRgb pixel) { return qGray(pixel) < 200; }

// Where the paper is: the box around the white pixels.
QRect Paper(const QImage& image) {
  // Union of every pure white pixel. With no white pixel the box stays empty, LongestLine scans
  // nothing and returns no line.
  QRect paper;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(255, 255, 255)) paper |= QRect(x, y, 1, 1);
  // Shrinks the box by one pixel on each side, so pixels on the paper's border are not scanned.
  return paper.adjusted(1, 1, -1, -1);
}

// The longest run of dark pixels on the paper along rows (horizontal) or columns.
std::optional<Line> LongestLine(const QImage& image, bool horizontal) {
  std::optional<Line> best;
  const QRect paper = Paper(image);
  // The number of scan lines is the paper's rows when horizontal and its columns otherwise; length
  // is the pixel count along each of them.
  const int lines = horizontal ? paper.height() : paper.width();
  const int length = horizontal ? paper.width() : paper.height();
  // Maps (scan line, position along it) to an image point. Horizontally the position moves x;
  // vertically it moves y.
  const auto at = [&](int line, int i) {
    return horizontal ? QPoint(paper.left() + i, paper.top() + line) : QPoint(paper.left() + line, paper.top() + i);
  };
  for (int l = 0; l < lines; ++l) {
    int run = 0;
    // Running to i == length closes a run that reaches the paper's edge, which would otherwise
    // never be recorded.
    for (int i = 0; i <= length; ++i) {
      if (i < length && Dark(image.pixel(at(l, i)))) {
        ++run;
        continue;
      }
      // Only a strictly longer run replaces the best, so a tie keeps the first one found. A run of
      // 5 that ends before i = 15 starts at i = 10.
      if (run > 0 && (!best || run > best->length)) best = Line{at(l, i - run), run};
      run = 0;
    }
  }
  return best;
}

struct ViewCase {
  double zoom;
  int rotation;
};

class PageViewInput : public ::testing::TestWithParam<ViewCase> {
 protected:
  QtRig rig;
  // Members are built in declaration order: rig must exist before the document is opened in it and
  // before the tool is made on its host.
  viewer::Document& doc = rig.Open(ExamplePdf());
  RecordingTool tool{rig.Host(), "Recorder"};

  void SetUp() override {
    doc.View().SetZoomFactor(GetParam().zoom);
    doc.View().SetRotation(GetParam().rotation);
    // Settles after the zoom and rotation change, before any test grabs the view.
    Settle();
  }
  QWidget* Viewport() { return rig.PageView(doc).viewport(); }
  // Where the rule starts on screen, with a point a little way along it.
  QPoint OnTheRule() {
    // Only rotations 0 and 90 are instantiated. At 90 the rule runs down the screen, so columns
    // are scanned instead of rows.
    const bool horizontal = GetParam().rotation == 0;
    const std::optional<Line> rule = LongestLine(rig.Grab(doc), horizontal);
    // The rule is 468 points long (72 to 540), so at zoom 2 it must be longer than 600 pixels.
    // EXPECT_TRUE lets the test go on with the point (0, 0).
    EXPECT_TRUE(rule && rule->length > 300 * GetParam().zoom) << "the rule is not shown";
    if (!rule) return {};
    // Ten pixels along the rule, so the point lies on it and not at its very end. The tests expect
    // 10 / zoom more page x for this.
    return rule->start + (horizontal ? QPoint(10, 0) : QPoint(0, 10));
  }
};

TEST_P(PageViewInput, AClickReachesTheToolWhereThePageShowsIt) {
  const QPoint at = OnTheRule();
  // Shift is expected to arrive as modifier bit 0x01.
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
  ASSERT_EQ(tool.events.size(), 1u);
  const RecordingTool::Event& click = tool.events[0];
  EXPECT_EQ(click.what, "click");
  EXPECT_EQ(click.modifiers, 0x01);
  EXPECT_EQ(click.count, 1);
  EXPECT_NEAR(click.pageY, kRuleY, 1.5);
  // At zoom 2 the ten pixels are 5 page units, so pageX is near 77.
  EXPECT_NEAR(click.pageX, kRuleLeft + 10 / GetParam().zoom, 1.5);
  // The device point of the rule at this zoom and rotation.
  const double zoom = GetParam().zoom;
  if (GetParam().rotation == 0) {
    // At rotation 0 and zoom 1 the device point is (82, 112). At zoom 2 it is (154, 224).
    EXPECT_NEAR(click.x, kRuleLeft * zoom + 10, 2);
    EXPECT_NEAR(click.y, (792 - kRuleY) * zoom, 2);
  } else {
    // At rotation 90 the page's y becomes device x and its x becomes device y. At zoom 1 this
    // gives (680, 82).
    EXPECT_NEAR(click.x, kRuleY * zoom, 2);
    EXPECT_NEAR(click.y, kRuleLeft * zoom + 10, 2);
  }
}

TEST_P(PageViewInput, ADragEndsWhereThePointerIsReleased) {
  const QPoint at = OnTheRule();
  Person person;
  // The moves and the release are queued before the press, to run once a drag is active.
  // person.Done() is asserted right after mousePress, so the drag must finish inside the press.
  person.Then([&] { return rig.Front().ActiveDrag() != nullptr; },
              [&] {
                QTest::mouseMove(Viewport(), at + QPoint(40, 20));
                QTest::mouseMove(Viewport(), at + QPoint(100, 50));
                QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::AltModifier, at + QPoint(100, 50));
              });
  tool.dragWhenDown = true;
  tool.snapped = true;
  // No modifier at the press; Alt is held only at the release.
  QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_TRUE(person.Done());
  ASSERT_EQ(tool.events.size(), 1u);
  EXPECT_TRUE(tool.events[0].buttonDown);
  ASSERT_EQ(tool.drags.size(), 1u);
  const host::AVRect r = tool.drags[0].rect;
  const int x = tool.events[0].x, y = tool.events[0].y;
  // The release is 100 pixels right and 50 down of the press. The dragged rectangle spans exactly
  // that from the press's device point.
  EXPECT_EQ(r, (host::AVRect{x, y, x + 100, y + 50}));
  // Both Alt and Control come out as 0x08 (see the key table).
  EXPECT_EQ(tool.drags[0].modifiers, 0x08);  // Alt at release
  EXPECT_FALSE(rig.Front().IsMouseButtonDown());
}

INSTANTIATE_TEST_SUITE_P(ZoomAndRotation, PageViewInput,
                         ::testing::Values(ViewCase{1.0, 0}, ViewCase{2.0, 0}, ViewCase{1.0, 90}),
                         [](const auto& info) {
                           // The zoom is truncated to whole percent: 2.0 and 0 give
                           // "zoom200_rotation0".
                           return "zoom" + std::to_string(static_cast<int>(info.param.zoom * 100)) + "_rotation" +
                                  std::to_string(info.param.rotation);
                         });

class PageViewKeys : public ::testing::Test {
 protected:
  QtRig rig;
  viewer::Document& doc = rig.Open(ExamplePdf());
  RecordingTool tool{rig.Host(), "Recorder"};
};

TEST_F(PageViewKeys, KeysReachTheToolAsTheirCodes) {
  QWidget* view = &rig.PageView(doc);
  // Key clicks go to the focused widget, so the view must have focus first.
  view->setFocus();
  // Each key's code arrives in the event's x field. Return and keypad Enter share 3, Backspace and
  // Delete share 8, and Tab and Backtab share 9. The arrows are 28 to 31, Space is 32 and letters
  // arrive lowercase. Shift maps to 0x01; Alt and Control both map to 0x08.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int code;
    int bits;
  } cases[] = {{Qt::Key_Return, {}, 3, 0},
               {Qt::Key_Enter, Qt::KeypadModifier, 3, 0},
               {Qt::Key_Backspace, {}, 8, 0},
               {Qt::Key_Delete, {}, 8, 0},
               {Qt::Key_Tab, {}, 9, 0},
               {Qt::Key_Backtab, Qt::ShiftModifier, 9, 0x01},
               {Qt::Key_Left, {}, 28, 0},
               {Qt::Key_Right, {}, 29, 0},
               {Qt::Key_Up, Qt::AltModifier, 30, 0x08},
               {Qt::Key_Down, Qt::ControlModifier, 31, 0x08},
               {Qt::Key_Space, {}, 32, 0},
               {Qt::Key_D, {}, 'd', 0}};
  for (const auto& c : cases) {
    // Cleared on each round, so every key must produce exactly one event of its own.
    tool.events.clear();
    QTest::keyClick(view, c.key, c.modifiers);
    ASSERT_EQ(tool.events.size(), 1u) << c.code;
    EXPECT_EQ(tool.events[0].x, c.code);
    EXPECT_EQ(tool.events[0].modifiers, c.bits) << c.code;
  }
}

TEST_F(PageViewKeys, ADoubleClickCountsTwoAndARightClickGoesToTheRightClickHandler) {
  QWidget* viewport = rig.PageView(doc).viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  // The whole double click must reach the tool as one event, with count 2.
  QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  QTest::mouseClick(viewport, Qt::RightButton, Qt::ControlModifier, QPoint(210, 220));
  ASSERT_EQ(tool.events.size(), 3u);
  EXPECT_EQ(tool.events[1].count, 2);
  EXPECT_EQ(tool.events[2].what, "right-click");
  EXPECT_EQ(tool.events[2].modifiers, 0x08);
  // The right click is 10 right and 20 down of the first click in the viewport, and the device
  // offsets must match.
  EXPECT_EQ(tool.events[2].x - tool.events[0].x, 10);
  EXPECT_EQ(tool.events[2].y - tool.events[0].y, 20);
}

TEST_F(PageViewKeys, APlugInsCursorShowsOverThePageWithItsHotSpot) {
  const host::ExtensionID module = viewer::testing::FakeModule(5);
  // In XPM the header gives width, height, colours, characters per pixel, then the hot spot, which
  // is why (3, 5) is expected below.
  rig.Host().Resources().AddModule(module, viewer::testing::MakeBlob({{"cursors/128.xpm", R"(/* XPM */
static const char *move[] = {
"8 8 2 1 3 5",
". c None",
"# c #000000",
"########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#", "########"
};
)"}}));
  static host::AVCursor cursor;
  cursor = rig.Host().Viewer().LoadCursorResource(module, 128);
  host::AVToolRec rec;
  rec.AdjustCursor = [](host::AVToolRec*, host::AVPageView*, host::AVDevCoord, host::AVDevCoord) {
    gHost->Viewer().SetCursor(cursor);
    return true;
  };
  static const host::ASAtom type = rig.Host().Atoms().Intern("Cursors");
  rec.GetType = [](host::AVToolRec*) { return type; };
  // Must be set before the tool becomes active, since AdjustCursor dereferences it on the first
  // move.
  gHost = &rig.Host();
  rig.Host().Tools().Register(&rec);
  rig.Host().SetActiveTool(&rec, true);
  QWidget* viewport = rig.PageView(doc).viewport();
  // Sent with sendEvent, so the move is handled synchronously before the cursor is read.
  QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &move);
  EXPECT_EQ(viewport->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(viewport->cursor().hotSpot(), QPoint(3, 5));
  // The same move is sent again after the default tool is restored, so the cursor reflects that
  // tool.
  rig.Host().SetActiveTool(rig.Host().Tools().Default(), true);
  QCoreApplication::sendEvent(viewport, &move);
  EXPECT_EQ(viewport->cursor().shape(), Qt::OpenHandCursor);  // the hand tool's own
}

}  // namespace
}  // namespace korvid::qttest
