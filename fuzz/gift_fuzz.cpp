// The GIFT reader on any text: never crashes, refuses with its kind
// and reason, or gives questions that keep every rule and come back the
// same once written as Moodle XML and as GIFT and read again.

#include "question_round_trip.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::StartQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzing::CheckQuestionFile(data, size, boegen::questionfiles::QuestionFileFormat::Gift);
}
