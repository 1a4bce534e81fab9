#pragma once
// Small readings of PDF objects that the page check and the search for a
// scanner's page image share: numbers of a dictionary and matrices.

#include <qpdf/QPDFObjectHandle.hh>

#include <optional>
#include <vector>

namespace boegen::reading {

// A dictionary's number as an integer; 0 when it is missing or no number.
long long PdfInteger(QPDFObjectHandle dictionary, const char* key);

// A PDF matrix [a b c d e f]; points are row vectors, p' = p · M.
struct PdfMatrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // This matrix applied first, then other (the "cm" operator: CTM' = M · CTM).
    PdfMatrix Then(const PdfMatrix& other) const
    {
        return {a * other.a + b * other.c, a * other.b + b * other.d,           c * other.a + d * other.c,
                c * other.b + d * other.d, e * other.a + f * other.c + other.e, e * other.b + f * other.d + other.f};
    }
    // How it scales areas.
    double Determinant() const { return a * d - b * c; }
};

// Six numbers, as a "cm" operator's operands or a /Matrix array hold them.
std::optional<PdfMatrix> PdfMatrixOf(const std::vector<QPDFObjectHandle>& numbers);
std::optional<PdfMatrix> PdfMatrixOf(QPDFObjectHandle array);

} // namespace boegen::reading
