#pragma once
// The two kinds of sheets a test can be printed as.

namespace boegen::model {

enum class SheetKind {
    NumberedCopies, // one numbered copy per pupil, each printed once
    Master,         // one master per page (Kopiervorlage), photocopied for every pupil
};

// The copy number a master's page carries in the sheet code: none.
inline constexpr int kMasterCopy = 0;

} // namespace boegen::model
