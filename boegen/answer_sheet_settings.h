#pragma once
// What one answer sheet looks like, as the teacher entered it.

#include <QString>

namespace boegen {

inline constexpr int kMinQuestions = 1;
inline constexpr int kMaxQuestions = 200;
inline constexpr int kMinOptions = 2;
inline constexpr int kMaxOptions = 10; // lettered A to J
inline constexpr int kMinCopies = 1;
inline constexpr int kMaxCopies = 100;
inline constexpr int kMaxTitleLength = 60; // fits the sheet's header in two lines

struct AnswerSheetSettings {
    QString title;
    int questionCount = kMinQuestions;
    int optionCount = kMinOptions;
    bool severalRightAnswers = false;
    int copies = kMinCopies;
};

} // namespace boegen
