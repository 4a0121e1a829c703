// Draws the blocks of a page view.
//
// DrawMarkUpBlocks is the page views' drawing procedure while the block tool
// is active; it draws every block of the page a view shows over the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/ADM.h"
#include "host/ASText.h"
#include "host/AV.h"
#include "host/HostTypes.h"

class CMarkupBlock;

namespace block_colors {
inline constexpr host::RGBColor16 kSelectedBlock{65535, 0, 65535};
inline constexpr host::RGBColor16 kInSelection{32768, 32768, 65535};
inline constexpr host::RGBColor16 kUnselected{32768, 32768, 32768};
inline constexpr host::RGBColor16 kBlinking{32768, 0, 32768};
inline constexpr host::RGBColor16 kTextBanner{65535, 32768, 32768};
inline constexpr host::RGBColor16 kImageBanner{0, 32768, 0};
inline constexpr host::RGBColor16 kPDFBanner{0, 0, 32768};
// A block whose kind is none of the three: a dark grey that the white name
// still reads on.
inline constexpr host::RGBColor16 kUnknownKindBanner{16384, 16384, 16384};
inline constexpr host::RGBColor16 kName{65535, 65535, 65535};
}  // namespace block_colors

// The drawing state of one block on its page: how far its blinking has got,
// whether its drawing failed before, and its banner as last measured.
// The page collection keeps one for every block it draws.
class CMarkupBlockDraw {
 public:
  // One blink lasts this many drawing passes; the frame is purple in the
  // first kBlinkPurplePasses of them.
  static constexpr int kPassesPerBlink = 100;
  static constexpr int kBlinkPurplePasses = 49;

  // Draws frame, handles (selected blocks), banner and name of block, whose
  // device rectangle is rect, shifted so that the view's aperture origin
  // lands on the drawer's (0, 0); placement is the error that kept the
  // rectangle from being derived (kErrNone: none). A failure ends this
  // block's drawing and answers false; the first failure of the block gives
  // its error code in firstFailure (the caller reports it), later ones leave
  // it alone.
  bool DrawBlock(CMarkupBlock& block, const host::AVRect& rect, int placement, host::ADMDrawer& drawer,
                 const host::AVRect& origin, int* firstFailure = nullptr);
  // The banner colour of the block's kind.
  static host::RGBColor16 BannerColor(const CMarkupBlock& block);

 private:
  host::RGBColor16 FrameColor(CMarkupBlock& block);
  void Paint(const CMarkupBlock& block, const host::AVRect& rect, host::ADMDrawer& drawer, const host::AVRect& origin,
             const host::RGBColor16& frame);

  // The banner as last drawn: the name measured once for each name and font,
  // the colour found once for each Subtype value.
  struct Banner {
    host::ASText name;
    std::int64_t fontHeight = -1;
    std::u16string shown;
    std::int64_t width = 0;
    std::optional<std::string> subtype;
    bool colorKnown = false;
    host::RGBColor16 color;
  };
  const Banner& MeasuredBanner(const CMarkupBlock& block, host::ADMDrawer& drawer);

  int blinkCounter_ = 0;
  bool failureReported_ = false;
  Banner banner_;
};

// The page-view drawing procedure (client data: the extension's), and the
// procedure the tool registers while it is active (set at start-up).
void DrawMarkUpBlocks(host::AVPageView* view, const host::AVRect* updateRect, void* clientData);
extern host::AVPageViewDrawProc drawMarkupContentBlocksProc;

// The zoom-limit message, at most once while the plug-in runs and only for a
// page that has blocks to show.
void InformZoomLimit(bool pageHasBlocks);
