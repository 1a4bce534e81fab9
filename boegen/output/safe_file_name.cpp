#include "safe_file_name.h"

namespace boegen::output {

QString SafeFileName(const QString& text, const QString& fallback)
{
    static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar character : text)
        name += (character.category() == QChar::Other_Control || kRefused.contains(character)) ? u'_' : character;
    name = name.trimmed();
    // A name of dots only would mean a folder.
    if (name.isEmpty() || name.count(u'.') == name.size())
        return fallback;
    return name;
}

} // namespace boegen::output
