#pragma once
// The class's scores in bins for the chart, with the number of students
// that pure guessing would put into each bin and where each grade begins.
// Window-free, so that the report can draw the same picture.

#include "grading/class_grading.h"

#include <QString>

#include <vector>

namespace boegen::review {

// More bins than this would make bars too thin to read; wider bins then.
inline constexpr int kMaxScoreBins = 60;

struct ScoreBin {
    long double fromPoints = 0.0L;
    long double toPoints = 0.0L; // inclusive
    QString label;               // "12" or "12–12,5"
    int students = 0;
    long double expectedGuessers = 0.0L; // in a class of the same size of pure guessers
};

struct GradeLine {
    QString grade;
    long double minimumPoints = 0.0L;
    // On the bins' scale: bin i spans i − 0.5 … i + 0.5, so the line stands
    // just left of the first bin that reaches the grade.
    double position = 0.0;
};

struct ScoreHistogram {
    std::vector<ScoreBin> bins;
    std::vector<GradeLine> gradeLines; // grades with a minimum above 0
};

// grading must be without error.
ScoreHistogram MakeScoreHistogram(const grading::ClassGrading& grading);

} // namespace boegen::review
