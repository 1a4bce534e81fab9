#include "description_file.h"

#include "description_text.h"

#include <QFile>

namespace hauptmenue {

CannotOpenFile::CannotOpenFile(const QString& fileName)
    : numeric::Failure("Cannot open file " + fileName.toStdString())
{
}

TextExceedsMemoCapacity::TextExceedsMemoCapacity() : numeric::Failure("Text exceeds memo capacity")
{
}

QString ReadDescriptionFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw CannotOpenFile(fileName);
    // One byte beyond the cap tells a file that is too large, also one whose
    // size is not known in advance.
    const QByteArray bytes = file.read(kDescriptionSizeCap + 1);
    if (file.error() != QFileDevice::NoError)
        throw CannotOpenFile(fileName);
    if (bytes.size() > kDescriptionSizeCap)
        throw TextExceedsMemoCapacity();
    return WithUniformLineBreaks(DecodeDescription(bytes));
}

} // namespace hauptmenue
