#pragma once
// The segment headers of a JBIG2 stream embedded in a PDF (ITU T.88, 7.2):
// the sizes its page and regions declare and the symbols its dictionaries
// declare, read before anything is decoded, and whether a segment's data
// runs past the end of the stream.

#include <cstddef>
#include <vector>

namespace boegen::reading {

struct Jbig2Segments {
    struct Size {
        long long width = 0;
        long long height = 0;
    };
    // Page information and region segments, in order.
    std::vector<Size> sizes;
    // The symbols the symbol dictionaries declare, new and exported, summed:
    // decoders allocate for each before decoding any (16 million in a
    // 100-byte dictionary took 150 MB).
    long long symbols = 0;
    // A segment says it has more data than the stream holds.
    bool endsEarly = false;
};

// What a decoder keeps for each symbol declared, before any is decoded:
// pointers in the dictionary's arrays and the symbol's bitmap header.
inline constexpr long long kJbig2BytesPerSymbol = 64;

Jbig2Segments ReadJbig2Segments(const unsigned char* data, std::size_t size);

} // namespace boegen::reading
