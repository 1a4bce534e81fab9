// The GIFT reader on any text: never crashes, refuses with its kind and
// reason, or gives questions that keep every rule and come back the same
// once written as GIFT (and as Moodle XML) and read again.

#include "question_round_trip.h"

#include "questionfiles/gift_writer.h"
#include "questionfiles/moodle_xml_writer.h"
#include "questionfiles/question_file.h"
#include "questionfiles/question_file_error.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::StartQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace boegen::questionfiles;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QuestionFileReading reading;
    try {
        reading = ParseQuestionFile(bytes, QStringLiteral("bank.gift"), QuestionFileFormat::Gift);
    } catch (const QuestionFileError&) {
        return 0;
    }
    if (reading.questions.empty())
        std::abort();
    const QuestionFileReading gift =
        ParseQuestionFile(GiftOf(reading.questions).toUtf8(), QStringLiteral("wieder.gift"), QuestionFileFormat::Gift);
    fuzzing::RequireSameQuestions(reading.questions, gift.questions, false);
    const QuestionFileReading xml =
        ParseQuestionFile(MoodleXmlOf(reading.questions), QStringLiteral("wieder.xml"), QuestionFileFormat::MoodleXml);
    fuzzing::RequireSameQuestions(reading.questions, xml.questions, true);
    return 0;
}
