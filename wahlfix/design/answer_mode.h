#pragma once

namespace wahlfix {

// How many options of a question are right: the guesser either has to hit
// the one right option, or has to judge every option right or wrong.
enum class AnswerMode { OneRightAnswer, SeveralRightAnswers };

} // namespace wahlfix
