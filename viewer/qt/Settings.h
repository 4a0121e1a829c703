// What the desktop viewer remembers between runs (QSettings of the
// application "Korvid"), one key each.
#pragma once

namespace viewer::qt {

// The page units plug-ins show measures in (0 points ... 4 picas).
inline constexpr const char* kPageUnitsSetting = "view/pageUnits";
// A document window's size and place (QWidget::saveGeometry).
inline constexpr const char* kWindowGeometrySetting = "window/geometry";

}  // namespace viewer::qt
