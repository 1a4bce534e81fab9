#include "reading_test_support.h"
#include "scanner_pdf.h"

#include <stdexcept>
#include <string>

namespace boegen::reading::testing {

model::ExamDefinition OnePageDefinition()
{
    model::ExamDefinition definition =
        model::NewExamDefinition(QStringLiteral("Lesetest"), 20, 5, model::AnswerMode::OneRight);
    definition.copies = 6;
    definition.idDigits = 4;
    return definition;
}

model::ExamDefinition TwoPageDefinition()
{
    model::ExamDefinition definition =
        model::NewExamDefinition(QStringLiteral("Langer Lesetest"), 150, 4, model::AnswerMode::SeveralRight);
    definition.copies = 3;
    return definition;
}

void WriteHugePagePdf(const QString& path, int pageCount, int side)
{
    QByteArray kids;
    for (int page = 0; page < pageCount; ++page)
        kids += QByteArray::number(3 + page) + " 0 R ";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageCount) + " >>",
    };
    const QByteArray box = QByteArray::number(side);
    for (int page = 0; page < pageCount; ++page)
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + box + " " + box + "] >>");
    WriteBytes(path, PdfOf(objects, {}));
}

void WriteLockedPdf(const QString& path)
{
    const QByteArray hash32(32, '\x5a');
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
        "<< /Filter /Standard /V 1 /R 2 /O <" + hash32.toHex() + "> /U <" + hash32.toHex() + "> /P -4 >>",
    };
    const QByteArray id = QByteArray(16, '\x11').toHex();
    WriteBytes(path, PdfOf(objects, " /Encrypt 4 0 R /ID [<" + id + "> <" + id + ">]"));
}

std::string WrongBoxes(const scanmaker::FilledPage& filled, const model::ReadPage& read)
{
    std::string wrong;
    for (const model::ReadBox& box : read.boxes) {
        const model::BoxDecision expected =
            scanmaker::ExpectedDecisionOf(filled, box.question, box.option, box.idColumn);
        if (box.decision != expected) {
            wrong += QStringLiteral("question %1 option %2 column %3: read %4 (darkness %5), drawn %6\n")
                         .arg(box.question)
                         .arg(box.option)
                         .arg(box.idColumn)
                         .arg(model::DecisionName(box.decision))
                         .arg(box.darkness, 0, 'f', 3)
                         .arg(model::DecisionName(expected))
                         .toStdString();
        }
    }
    return wrong;
}

} // namespace boegen::reading::testing
