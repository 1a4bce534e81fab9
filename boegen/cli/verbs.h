#pragma once
// Each verb of the command line; arguments are those after the verb.
// They throw UsageError or common::FileError for bad input.

#include "verb_context.h"

#include <QStringList>

namespace boegen::cli {

int RunCreate(const QStringList& arguments, VerbContext& context);
int RunQuestions(const QStringList& arguments, VerbContext& context);
int RunSheets(const QStringList& arguments, VerbContext& context);
int RunInfo(const QStringList& arguments, VerbContext& context);
int RunRead(const QStringList& arguments, VerbContext& context);
int RunResolve(const QStringList& arguments, VerbContext& context);
int RunRemove(const QStringList& arguments, VerbContext& context);
int RunHistory(const QStringList& arguments, VerbContext& context);
int RunMarks(const QStringList& arguments, VerbContext& context);
int RunGrade(const QStringList& arguments, VerbContext& context);
int RunExport(const QStringList& arguments, VerbContext& context);
int RunScoring(const QStringList& arguments, VerbContext& context);
int RunGrades(const QStringList& arguments, VerbContext& context);
int RunClassList(const QStringList& arguments, VerbContext& context);

} // namespace boegen::cli
