/*
 * Converts the separators before judging the word, so that a backslash put in by the conversion
 * leads to quotes, not to a plain word.
 */
#include "shell_word.h"

#include <QDir>

#include <algorithm>

namespace boegen::cli {

QString ShellWord(const QString& word)
{
    const QString native = QDir::toNativeSeparators(word);
    // The empty word is tested apart: all_of is true for it, and unquoted it would vanish from the
    // command.
    const bool plain = !native.isEmpty() && std::all_of(native.begin(), native.end(), [](QChar c) {
        return c.isLetterOrNumber() || QStringLiteral("-_./+,:@%=").contains(c);
    });
    if (plain)
        return native;
    QString quoted = native;
    // it's becomes 'it'\''s': close, escaped quote, open again.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace boegen::cli
