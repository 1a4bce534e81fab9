#include "jbig2_segments.h"

#include <cstdint>

namespace boegen::reading {

namespace {

std::uint32_t Jbig2Number(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8)
        | std::uint32_t{bytes[3]};
}

// A symbol dictionary's SDNUMEXSYMS and SDNUMNEWSYMS (7.4.2.1), after its
// flags and the adaptive template pixels they call for.
long long DeclaredSymbols(const unsigned char* data, std::size_t size)
{
    const unsigned flags = (unsigned{data[0]} << 8) | data[1];
    const bool huffman = flags & 0x1;
    const bool refinement = flags & 0x2;
    const unsigned genericTemplate = (flags >> 10) & 0x3;
    const bool refinementTemplate = (flags >> 12) & 0x1;
    std::size_t at = 2;
    if (!huffman)
        at += genericTemplate == 0 ? 8 : 2;
    if (refinement && !refinementTemplate)
        at += 4;
    if (at + 8 > size)
        return 0;
    return static_cast<long long>(Jbig2Number(data + at)) + Jbig2Number(data + at + 4);
}

} // namespace

Jbig2Segments ReadJbig2Segments(const unsigned char* data, std::size_t size)
{
    Jbig2Segments segments;
    std::size_t at = 0;
    while (at + 11 <= size && segments.sizes.size() < 10'000) {
        const std::uint32_t number = Jbig2Number(data + at);
        const unsigned flags = data[at + 4];
        const unsigned type = flags & 0x3f;
        std::size_t position = at + 5;
        unsigned referred = data[position] >> 5;
        if (referred == 7) {
            if (position + 4 > size)
                break;
            referred = Jbig2Number(data + position) & 0x1fffffff;
            position += 4 + (referred + 9) / 8;
        } else {
            position += 1;
        }
        const std::size_t referenceSize = number <= 256 ? 1 : (number <= 65536 ? 2 : 4);
        position += referred * referenceSize;
        position += (flags & 0x40) ? 4 : 1;
        if (position + 4 > size)
            break;
        const std::uint32_t length = Jbig2Number(data + position);
        position += 4;
        // Page information (48) and the region segments carry width and height first.
        const bool carriesSize = type == 48 || type == 6 || type == 7 || type == 22 || type == 23 || type == 36
            || type == 38 || type == 39 || type == 42 || type == 43;
        if (carriesSize && position + 8 <= size) {
            Jbig2Segments::Size found{Jbig2Number(data + position), Jbig2Number(data + position + 4)};
            // A striped page may leave its height open (all ones); its stripes then say it.
            if (type == 48 && found.height == 0xffffffffLL)
                found.height = 0;
            segments.sizes.push_back(found);
        }
        if (type == 0 && position + 2 <= size)
            segments.symbols += DeclaredSymbols(data + position, size - position);
        if (length == 0xffffffffU)
            break; // an unknown length (a generic region); its size was read above
        if (position + length > size) {
            segments.endsEarly = true;
            break;
        }
        at = position + length;
    }
    return segments;
}

} // namespace boegen::reading
