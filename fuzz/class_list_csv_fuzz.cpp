// The class list import: never crashes; what it accepts keeps every rule of
// a class list, and written back as CSV it reads as the same list.

#include "model/class_list_rules.h"
#include "store/class_list_csv.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

QString Quoted(const QString& field)
{
    QString text = field;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<boegen::model::Student> students;
    try {
        students = boegen::store::ParseClassListCsv(bytes, QStringLiteral("klasse.csv"));
    } catch (const boegen::store::ClassListError&) {
        return 0;
    }
    if (students.empty() || !boegen::model::CheckClassList(students).isEmpty())
        std::abort(); // accepted a list that breaks a rule

    QString written = QStringLiteral("Name;Nummer\r\n");
    for (const boegen::model::Student& student : students)
        written += Quoted(student.name) + QLatin1Char(';') + Quoted(student.number) + QStringLiteral("\r\n");
    const std::vector<boegen::model::Student> again =
        boegen::store::ParseClassListCsv(written.toUtf8(), QStringLiteral("wieder.csv"));
    if (again.size() != students.size())
        std::abort();
    for (std::size_t i = 0; i < again.size(); ++i) {
        if (again[i].name != students[i].name || again[i].number != students[i].number)
            std::abort(); // the list does not survive being written and read
    }
    return 0;
}
