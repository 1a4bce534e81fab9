/*
 * Finds the seven output fields of a window once, at construction, and then sends each text to the
 * field whose array position equals its ControlField value.
 */
#include "control_data_fields.h"

#include "field_text.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <stdexcept>

namespace fuehrerschein {

namespace {

// Throws on a missing field, so fields_ never holds a null pointer.
QLineEdit* Field(QWidget* window, const char* name)
{
    auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (field == nullptr)
        throw std::logic_error(std::string("the window has no field ") + name);
    return field;
}

} // namespace

// The order has to follow the enumerators of ControlField.
ControlDataFields::ControlDataFields(QWidget* window)
    : fields_{Field(window, "EdK1"), Field(window, "EdK2"), Field(window, "EdK3"),      Field(window, "Edk4"),
              Field(window, "EdK5"), Field(window, "EdK6"), Field(window, "EdErgebnis")}
{
}

void ControlDataFields::Write(ControlField field, const std::string& text)
{
    SetFieldText(fields_[static_cast<std::size_t>(field)], QString::fromStdString(text));
}

} // namespace fuehrerschein
