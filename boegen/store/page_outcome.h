#pragma once
// What became of one scanned page given to the test file: stored, known
// already, replacing another scan, kept beside a stored one, or not stored.

namespace boegen::store {

enum class PageOutcome {
    Stored,    // a new page of a copy (or of a pupil with a filled master)
    Unchanged, // this scan page, or one with the same marks, was stored before; nothing changed
    Replaced,  // replaced another scan of that copy and page (replace asked)
    Conflict,  // another scan of that copy and page with other marks is stored; this one is
               // kept beside it until the teacher decides
    Rejected,  // not stored: no readable page of this test, or the file refused it; see the reason
};

} // namespace boegen::store
