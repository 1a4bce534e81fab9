#include "hostile_pdfs.h"

#include "scanner_pdf.h"

#include <QList>

namespace boegen::reading::testing {

namespace {

QByteArray StreamObject(const QByteArray& dictionary, const QByteArray& data)
{
    return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

QByteArray BigEndian32(long long value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    return bytes;
}

const QByteArray kA4Page = "/Type /Page /Parent 2 0 R /MediaBox [0 0 595 842]";

} // namespace

QByteArray NestedFormsPdf(int levels)
{
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< " + kA4Page + " /Resources << /XObject << /F 5 0 R >> >> /Contents 4 0 R >>",
        StreamObject({}, "/F Do"),
    };
    for (int level = 0; level < levels; ++level) {
        const bool last = level == levels - 1;
        QByteArray body;
        for (int copy = 0; copy < 10 && !last; ++copy)
            body += "q 0.9 0 0 0.9 5 5 cm /F Do Q\n";
        if (last)
            body = "0 0 1 1 re f";
        const QByteArray resources =
            last ? QByteArray() : "/Resources << /XObject << /F " + QByteArray::number(6 + level) + " 0 R >> >>";
        objects.append(StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 595 842] " + resources, body));
    }
    return PdfOf(objects);
}

QByteArray ImageBombPdf(BombCoding coding, long long declaredSide, long long dataSide)
{
    QByteArray data;
    QByteArray filter;
    if (coding == BombCoding::Jbig2) {
        // Segment 0, page information (type 48) of page 1: width, height,
        // resolutions, flags, striping (ITU T.88, 7.4.8).
        data = BigEndian32(0) + QByteArray("\x30\x00\x01", 3) + BigEndian32(19) + BigEndian32(dataSide)
            + BigEndian32(dataSide) + BigEndian32(0) + BigEndian32(0) + QByteArray("\x00\x00\x00", 3);
        // An immediate generic region (type 38) covering it.
        data += BigEndian32(1) + QByteArray("\x26\x00\x01", 3) + BigEndian32(26) + BigEndian32(dataSide)
            + BigEndian32(dataSide) + BigEndian32(0) + BigEndian32(0) + QByteArray("\x00\x00", 2)
            + QByteArray("\x03\xfd\xff\x02\xfe\xfe\xfe", 7);
        filter = "/JBIG2Decode";
    } else {
        // A code stream's SOC and SIZ marker: one 8-bit component (ITU T.800, A.5.1).
        data = QByteArray("\xff\x4f\xff\x51\x00\x29\x00\x00", 8) + BigEndian32(dataSide) + BigEndian32(dataSide)
            + BigEndian32(0) + BigEndian32(0) + BigEndian32(dataSide) + BigEndian32(dataSide) + BigEndian32(0)
            + BigEndian32(0) + QByteArray("\x00\x01\x07\x01\x01", 5) + QByteArray("\xff\xd9", 2);
        filter = "/JPXDecode";
    }
    const QByteArray side = QByteArray::number(declaredSide);
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< " + kA4Page + " /Resources << /XObject << /Im0 5 0 R >> >> /Contents 4 0 R >>",
        StreamObject({}, "q 595 0 0 842 0 0 cm /Im0 Do Q"),
        StreamObject("/Type /XObject /Subtype /Image /Width " + side + " /Height " + side
                         + " /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter " + filter,
                     data),
    };
    return PdfOf(objects);
}

QByteArray LyingPageCountPdf(long long claimedPages)
{
    const QByteArray claimed = QByteArray::number(claimedPages);
    QByteArray pdf = "%PDF-1.4\n";
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count " + claimed + " >>",
        "<< " + kA4Page + " >>",
    };
    QByteArray entries;
    int number = 1;
    for (const QByteArray& object : objects) {
        entries += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(number++) + " 0 obj\n" + object + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table claims claimedPages entries and holds four.
    pdf += "xref\n0 " + claimed + "\n0000000000 65535 f \n" + entries + "trailer\n<< /Size " + claimed
        + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace boegen::reading::testing
