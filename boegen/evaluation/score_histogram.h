#pragma once
// The data of the report's chart: how many students reached each score
// (one bin per whole point, holding the scores that round to it), how many
// a class of pure guessers of the same size would put there, and where each
// grade begins.

#include "class_results.h"

#include <QString>

#include <vector>

namespace boegen::evaluation {

struct ScoreBin {
    int points = 0; // the bin holds scores from points − ½ up to below points + ½
    int students = 0;
    double expectedGuessers = 0.0;
};

struct GradeLine {
    QString grade;
    double minimumPoints = 0.0;
};

struct ScoreHistogram {
    std::vector<ScoreBin> bins;
    std::vector<GradeLine> gradeLines; // grades above the lowest, whose minimum is 0
};

ScoreHistogram MakeScoreHistogram(const ClassResults& results);

} // namespace boegen::evaluation
