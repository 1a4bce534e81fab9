#pragma once
// What the fuzz targets of the question files check of every file they
// accept: each question keeps every rule of an imported question, and
// written as Moodle XML or GIFT and read again it has the same texts,
// images and rightness (names and categories only where the file gave
// them; GIFT keeps no "Antworten nicht mischen").

#include "model/question.h"

#include <QCoreApplication>

#include <cmath>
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

inline void RequireSameQuestions(const std::vector<boegen::model::Question>& first,
                                 const std::vector<boegen::model::Question>& again, bool keepsOrderFlag)
{
    if (first.size() != again.size())
        std::abort(); // a question got lost or appeared
    for (std::size_t i = 0; i < first.size(); ++i) {
        const boegen::model::Question& a = first[i];
        const boegen::model::Question& b = again[i];
        if (!boegen::model::CheckImportedQuestion(a).ok())
            std::abort(); // accepted a question that breaks a rule
        if (a.text != b.text || a.mode != b.mode || a.images != b.images || a.options.size() != b.options.size())
            std::abort();
        if (!a.title.isEmpty() && a.title != b.title)
            std::abort();
        if (!a.note.isEmpty() && a.note != b.note)
            std::abort();
        if (keepsOrderFlag && a.keepOptionOrder != b.keepOptionOrder)
            std::abort();
        for (std::size_t k = 0; k < a.options.size(); ++k) {
            if (a.options[k].text != b.options[k].text || a.options[k].right != b.options[k].right)
                std::abort();
        }
    }
}

} // namespace fuzzing
