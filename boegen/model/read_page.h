#pragma once
// One scanned page as the reader found it: where it came from, which copy
// and page of which test, and every box's measurement and decision.

#include "box_decision.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace boegen::model {

struct ReadBox {
    int question = 0;      // from 1; 0 for a box of the student number grid
    int option = 0;        // from 0 (A); for the number grid: the digit 0…9
    int idColumn = -1;     // column of the number grid, from 0; -1 for answer boxes
    double darkness = 0.0; // share of dark pixels inside the box, 0…1
    BoxDecision decision = BoxDecision::Empty;
    DecisionSource source = DecisionSource::Reader;

    bool operator==(const ReadBox&) const = default;
};

struct ReadPage {
    QString sourceFile; // as given to the reader
    int sourcePage = 1; // page of the source file, from 1
    QString testId;
    int copy = 1; // from 1; 0 for a master sheet until it is given a pupil
    int page = 1; // page of the copy, from 1
    bool master = false;       // a photocopy of the master (Kopiervorlage)
    QString layoutFingerprint; // from the QR code; empty on sheets of the first format
    int group = 0;             // from the QR code: 1 = A on a sheet of a group; 0 without (model/shuffling.h)
    std::vector<ReadBox> boxes;
    QString studentNumber;   // digits read; "?" for a doubtful column; empty without a grid
    QByteArray pageImagePng; // the straightened page, grey, about 100 dpi
    QByteArray nameImagePng; // the name field, grey

    bool operator==(const ReadPage&) const = default;
};

// Whether any box of the page, answer or number grid, is not empty: a page
// without one is a sheet nobody filled in (or the printed sheet itself).
inline bool HasAnyMark(const ReadPage& page)
{
    for (const ReadBox& box : page.boxes)
        if (box.decision != BoxDecision::Empty)
            return true;
    return false;
}

} // namespace boegen::model
