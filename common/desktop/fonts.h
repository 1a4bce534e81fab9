#pragma once
// The windows name the font "MS Sans Serif"; on Linux it is shown with a
// sans font of similar metrics.

namespace desktop {

void InstallFontSubstitutions();

} // namespace desktop
