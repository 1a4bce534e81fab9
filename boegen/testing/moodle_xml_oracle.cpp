/*
 * Hands the file to a Python script passed on the command line and turns its tab-separated output
 * back into structs. The script prints a Q line for each multiple-choice question, followed by an
 * A line for each of its answers. The reader depends on that order, since an A line belongs to the
 * last Q line before it.
 */
#include "moodle_xml_oracle.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace boegen::testsupport {

namespace {

// Collapsing whitespace in the name keeps tabs and line breaks from splitting a record. A missing
// flag counts as true, and a missing fraction as 0. Sorting the hashes makes the result
// independent of the order of the files.
const char kDump[] = R"(
import base64, hashlib, sys
import xml.etree.ElementTree as ET
flag = lambda text, default: default if text is None else text.strip().lower() in ('true', '1')
for q in ET.parse(sys.argv[1]).getroot().findall('question'):
    if q.get('type') != 'multichoice':
        continue
    files = sorted(hashlib.sha256(base64.b64decode(''.join((f.text or '').split()))).hexdigest()[:16]
                   for f in q.iter('file'))
    name = ' '.join((q.findtext('name/text') or '').split())
    print('Q', name, int(flag(q.findtext('single'), True)), int(flag(q.findtext('shuffleanswers'), True)),
          ','.join(files), sep='\t')
    for a in q.findall('answer'):
        print('A', repr(float(a.get('fraction', '0'))), sep='\t')
)";

} // namespace

std::vector<MoodleQuestionSeen> ReadMoodleXmlWithPython(const QString& path)
{
    QProcess python;
    // SUITE_PYTHON3 has to be defined by the build as a string literal.
    python.start(QStringLiteral(SUITE_PYTHON3), {QStringLiteral("-c"), QString::fromUtf8(kDump), path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<MoodleQuestionSeen> questions;
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        // A question without images still has five fields, because its line ends in a tab and this
        // split keeps the empty last part.
        if (fields.value(0) == QStringLiteral("Q") && fields.size() == 5) {
            questions.push_back({fields[1],
                                 fields[2] == QStringLiteral("1"),
                                 fields[3] == QStringLiteral("1"),
                                 fields[4].split(u',', Qt::SkipEmptyParts),
                                 {}});
        } else if (fields.value(0) == QStringLiteral("A") && fields.size() == 2 && !questions.empty()) {
            questions.back().fractions.push_back(fields[1].toDouble());
        } else {
            // Unexpected output, such as an A line before any Q line, fails the test instead of
            // being dropped.
            ADD_FAILURE() << "Python: " << line.toStdString();
        }
    }
    return questions;
}

} // namespace boegen::testsupport
