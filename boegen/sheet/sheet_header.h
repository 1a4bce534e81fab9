#pragma once
// The head of every printed page, answer sheet and question paper alike:
// the title, the label of the copy, the name line (with the name printed on
// it, from "Namen aufdrucken") and on the first page the class and date
// lines; a group's sheets and papers carry the group large beside the title.
// On a painter in millimetres.

#include <QString>

class QPainter;

namespace boegen::sheet {

void PaintPageHeader(QPainter& painter, const QString& title, const QString& copyLabel, bool firstPage,
                     const QString& printedName = {}, const QString& groupLabel = {});

} // namespace boegen::sheet
