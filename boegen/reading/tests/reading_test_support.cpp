#include "reading_test_support.h"

#include <QFile>

#include <stdexcept>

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

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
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
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(static_cast<int>(pdf.size()));
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = static_cast<int>(pdf.size());
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    const QByteArray id = QByteArray(16, '\x11').toHex();
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Encrypt 4 0 R /ID [<" + id
        + "> <" + id + ">] >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    WriteBytes(path, pdf);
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
