#pragma once
// What the fuzz targets of the question files check of every file they
// accept: each question keeps every rule of an imported question, and
// written as Moodle XML or GIFT and read again it has the same texts,
// images and rightness (names and categories only where the file gave
// them; GIFT keeps no "Antworten nicht mischen").

#include "model/question.h"
#include "model/rich_text.h"
#include "questionfiles/gift_writer.h"
#include "questionfiles/moodle_xml_writer.h"
#include "questionfiles/question_file.h"
#include "questionfiles/question_file_error.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fuzzing {

// Qt finds its image plugins (JPEG, GIF) through the application.
inline void StartQt()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// A text with its images named by their place in the question, for
// writers that name images themselves (GIFT carries them without names).
inline QString WithImagesByPlace(const boegen::model::Question& question, const QString& richText)
{
    return boegen::model::WithImageSources(richText, [&](const QString& name) {
        const QStringList names = question.ImageNames();
        return QString::number(names.indexOf(name));
    });
}

struct Kept {
    bool order = true;      // "Antworten nicht mischen"
    bool imageNames = true; // else the images' bytes and places
};

inline void RequireSameQuestions(const std::vector<boegen::model::Question>& first,
                                 const std::vector<boegen::model::Question>& again, Kept kept)
{
    if (first.size() != again.size())
        std::abort(); // a question got lost or appeared
    const auto same = [&](const boegen::model::Question& a, const boegen::model::Question& b, const QString& textA,
                          const QString& textB) {
        return kept.imageNames ? textA == textB : WithImagesByPlace(a, textA) == WithImagesByPlace(b, textB);
    };
    for (std::size_t i = 0; i < first.size(); ++i) {
        const boegen::model::Question& a = first[i];
        const boegen::model::Question& b = again[i];
        if (!boegen::model::CheckImportedQuestion(a).ok())
            std::abort(); // accepted a question that breaks a rule
        if (!same(a, b, a.text, b.text) || a.mode != b.mode || a.options.size() != b.options.size())
            std::abort();
        if (a.images.size() != b.images.size())
            std::abort();
        for (std::size_t k = 0; k < a.images.size(); ++k) {
            if (a.images[k].data != b.images[k].data || (kept.imageNames && a.images[k].name != b.images[k].name))
                std::abort();
        }
        if (!a.title.isEmpty() && a.title != b.title)
            std::abort();
        if (!a.note.isEmpty() && a.note != b.note)
            std::abort();
        if (kept.order && a.keepOptionOrder != b.keepOptionOrder)
            std::abort();
        for (std::size_t k = 0; k < a.options.size(); ++k) {
            if (!same(a, b, a.options[k].text, b.options[k].text) || a.options[k].right != b.options[k].right)
                std::abort();
        }
    }
}

// One input of a target: read as format; refused is fine, accepted must
// keep every rule and come back the same from both writers (GIFT without
// the order flag).
inline int CheckQuestionFile(const std::uint8_t* data, std::size_t size,
                             boegen::questionfiles::QuestionFileFormat format)
{
    using namespace boegen::questionfiles;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QuestionFileReading reading;
    try {
        reading = ParseQuestionFile(bytes, QStringLiteral("bank"), format);
    } catch (const QuestionFileError&) {
        return 0;
    }
    if (reading.questions.empty())
        std::abort(); // an empty import must be refused
    const QuestionFileReading xml =
        ParseQuestionFile(MoodleXmlOf(reading.questions), QStringLiteral("wieder.xml"), QuestionFileFormat::MoodleXml);
    RequireSameQuestions(reading.questions, xml.questions, {true, true});
    const QuestionFileReading gift =
        ParseQuestionFile(GiftOf(reading.questions).toUtf8(), QStringLiteral("wieder.gift"), QuestionFileFormat::Gift);
    RequireSameQuestions(reading.questions, gift.questions, {false, format == QuestionFileFormat::Gift});
    return 0;
}

} // namespace fuzzing
