#pragma once
// The segment headers of a JBIG2 stream embedded in a PDF (ITU T.88, 7.2):
// the sizes its page and regions declare, read before anything is decoded,
// and whether a segment's data runs past the end of the stream.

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
    // A segment says it has more data than the stream holds.
    bool endsEarly = false;
};

Jbig2Segments ReadJbig2Segments(const unsigned char* data, std::size_t size);

} // namespace boegen::reading
