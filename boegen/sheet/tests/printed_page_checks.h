#pragma once
// Checks of a printed page's picture against the geometry the reader uses.

#include "sheet/sheet_geometry.h"

#include <QImage>
#include <QRectF>
#include <QString>

namespace sheet_testing {

// Mean darkness (0 white … 1 black) of the pixels whose centres lie in
// rect (millimetres) but outside hole.
double Darkness(const QImage& image, const QRectF& rect, const QRectF& hole = {});

// The QR codes zbarimg finds in the image, saved as PNG into folder; one
// text per line. Throws when zbarimg is missing.
QString ZbarDecode(const QImage& image, const QString& folder);

// Corner marks dark with white around them; the given boxes with a dark
// border and a light inside.
void ExpectMarksAndBoxes(const QImage& image, const boegen::sheet::PageGeometry& page);

} // namespace sheet_testing
