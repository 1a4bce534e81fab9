/*
 * Checks the bytes of an image and finds it a free name within a question. The format is taken
 * from the first bytes, not from a name or a declared type, and ImageProblem builds on that: size
 * limit and signature come first, full decoding last. FreeImageName works on names alone and
 * leaves it to the caller to add the result to the taken ones.
 */
#include "question_image.h"

#include "model/question.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace boegen::questionfiles {

QString ImageFormatOf(const QByteArray& data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (data.startsWith("\xff\xd8\xff"))
        return QStringLiteral("jpeg");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QStringLiteral("gif");
    return {};
}

QString ImageProblem(const QByteArray& data)
{
    if (data.isEmpty())
        return QStringLiteral("Das Bild ist leer.");
    if (data.size() > model::kMaxImageBytes)
        return QStringLiteral("Das Bild ist mit %1 Bytes zu groß (höchstens %2 MB).")
            .arg(data.size())
            .arg(model::kMaxImageBytes / (1024 * 1024));
    const QString format = ImageFormatOf(data);
    if (format.isEmpty()) {
        if (data.trimmed().startsWith("<") && data.contains("<svg"))
            return QStringLiteral("Das Bild ist eine SVG-Grafik; gezeigt werden PNG, JPEG und GIF.");
        return QStringLiteral("Die Daten lassen sich nicht als Bild lesen (kein PNG, JPEG oder GIF).");
    }
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format.toLatin1());
    // The size comes from the header before the pixels are decoded, so a small file that claims
    // huge dimensions is refused without memory for them. The product is taken in 64 bits; 8000 ×
    // 5000 just passes.
    const QSize size = reader.size();
    if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > kMaxImagePixels)
        return QStringLiteral("Das Bild ist mit %1 × %2 Pixeln zu groß.").arg(size.width()).arg(size.height());
    const QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("Die Daten lassen sich nicht als Bild lesen (%1 beschädigt oder unvollständig).")
            .arg(format.toUpper());
    return {};
}

QString FreeImageName(const QString& wanted, const QStringList& taken)
{
    QString clean = model::QuestionLine(wanted.section(u'/', -1).section(u'\\', -1), model::kMaxImageNameLength);
    if (clean.isEmpty() || clean == QStringLiteral(".") || clean == QStringLiteral(".."))
        clean = QStringLiteral("bild.png");
    qsizetype dot = clean.lastIndexOf(u'.');
    if (dot > 0 && clean.size() - dot > 16) // no extension, a dot in a long name
        dot = -1;
    QString stem = dot > 0 ? clean.left(dot) : clean;
    const QString extension = dot > 0 ? clean.mid(dot) : QString();
    // Eight characters are kept free for a number such as " (2)", so that a numbered name still
    // fits the limit. With "zelle.png" and "zelle (2).png" taken, the loop below gives "zelle
    // (3).png".
    const int room = model::kMaxImageNameLength - static_cast<int>(extension.size()) - 8;
    if (stem.size() > room)
        stem = stem.left(std::max(1, room)).trimmed();
    QString candidate = stem + extension;
    for (int number = 2; taken.contains(candidate); ++number)
        candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(number).arg(extension);
    return candidate;
}

} // namespace boegen::questionfiles
