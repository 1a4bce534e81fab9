#pragma once
// Small PDFs made to hang, flood or mislead a reader, as an attacker or a
// broken writer makes them.

#include <QByteArray>

namespace boegen::reading::testing {

// One page whose form draws the next form ten times, levels deep: drawing
// it takes ten times as long with each level.
QByteArray NestedFormsPdf(int levels);

enum class BombCoding { Jbig2, Jpx };
// One page with an image whose dictionary declares declaredSide × declaredSide
// pixels and whose data (JBIG2 page information, JPEG 2000 SIZ marker)
// declares dataSide × dataSide: a few hundred bytes that would decode to
// gigabytes.
QByteArray ImageBombPdf(BombCoding coding, long long declaredSide, long long dataSide);

// One real page whose page tree's /Count and cross-reference table claim
// claimedPages.
QByteArray LyingPageCountPdf(long long claimedPages);

} // namespace boegen::reading::testing
