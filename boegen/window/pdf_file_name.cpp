#include "pdf_file_name.h"

namespace boegen::window {

QString SuggestedPdfFileName(const QString& title)
{
    static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar character : title)
        name += (character.category() == QChar::Other_Control || kRefused.contains(character)) ? u'_' : character;
    name = name.trimmed();
    // A name of dots only would mean a folder.
    if (name.isEmpty() || name.count(u'.') == name.size())
        name = QStringLiteral("Antwortbogen");
    return name + QStringLiteral(".pdf");
}

} // namespace boegen::window
