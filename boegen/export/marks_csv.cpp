/*
 * Lists box decisions as table rows, one per box below a heading row, in the order the pages and
 * their boxes come in. Answer boxes and boxes of the student number grid share the same columns.
 * Without pages only the headings remain.
 */
#include "marks_csv.h"

#include "model/box_decision.h"
#include "model/exam_definition.h"

namespace boegen::exporting {

std::vector<CsvRow> MarksTable(const std::vector<store::StoredPage>& pages)
{
    // The cells pushed below must keep this order of columns.
    std::vector<CsvRow> rows = {{TextCell(QStringLiteral("Exemplar")), TextCell(QStringLiteral("Seite")),
                                 TextCell(QStringLiteral("Frage")), TextCell(QStringLiteral("Antwort")),
                                 TextCell(QStringLiteral("Entscheidung")), TextCell(QStringLiteral("Schwärzung")),
                                 TextCell(QStringLiteral("Entschieden von"))}};
    for (const store::StoredPage& stored : pages) {
        for (const model::ReadBox& box : stored.page.boxes) {
            // Boxes of the number grid: the column stands for the question, the digit for the option.
            const bool numberGrid = box.idColumn >= 0;
            // Grid columns count from 0 but are shown from 1, so idColumn 0 reads "Schülernummer
            // Stelle 1". The option is a digit there and a letter for answers. Darkness has at
            // most three decimals.
            rows.push_back({IntegerCell(stored.page.copy), IntegerCell(stored.page.page),
                            numberGrid ? TextCell(QStringLiteral("Schülernummer Stelle %1").arg(box.idColumn + 1))
                                       : IntegerCell(box.question),
                            numberGrid ? IntegerCell(box.option) : TextCell(model::OptionLetter(box.option)),
                            TextCell(model::DecisionName(box.decision)), NumberCell(box.darkness, 3),
                            TextCell(box.source == model::DecisionSource::Teacher ? QStringLiteral("Lehrkraft")
                                                                                  : QStringLiteral("Lesung"))});
        }
    }
    return rows;
}

} // namespace boegen::exporting
