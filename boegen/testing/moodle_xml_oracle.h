#pragma once
// A Moodle XML file as Python's own XML parser sees it, for checking what
// the program writes by a reader that is not the program's: per
// multiple-choice question its name, single and shuffle flags, the
// fingerprints of its image files and each answer's grade.

#include <QString>
#include <QStringList>

#include <vector>

namespace boegen::testsupport {

struct MoodleQuestionSeen {
    QString name;
    bool single = true;
    bool shuffle = true;
    QStringList images;            // SHA-256 starts of the decoded files, sorted
    std::vector<double> fractions; // per answer, in percent

    bool operator==(const MoodleQuestionSeen&) const = default;
};

// Fails the test (and returns nothing) when Python cannot parse the file.
std::vector<MoodleQuestionSeen> ReadMoodleXmlWithPython(const QString& path);

} // namespace boegen::testsupport
