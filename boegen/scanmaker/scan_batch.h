#pragma once
// A class's worth of made-up scans with the truth of every box: for the
// benchmark, the make-scans tool and end-to-end tests.

#include "scan_files_writer.h"

#include "model/exam_definition.h"

#include <QString>

#include <random>
#include <vector>

namespace boegen::scanmaker {

// pageCount pages of copies 1, 2, … (every page of a copy in turn), filled
// at random, each with a copier's distortion (some upside down, some with
// JPEG artefacts) or now and then a phone photo; in shuffled order.
std::vector<ScanOrder> RandomScanBatch(const model::ExamDefinition& definition, int pageCount, std::mt19937& random,
                                       double doubtfulShare = 0.03, bool withPhotos = true);

// One line per box of every page, in scan order:
// scan_page;copy;page;question;option;id_column;drawn;expected
// (drawn is the mark's name or empty, expected a decision name).
void WriteTruthCsv(const QString& path, const model::ExamDefinition& definition, const std::vector<ScanOrder>& pages);

} // namespace boegen::scanmaker
