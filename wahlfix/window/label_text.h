#pragma once
// Result labels size themselves to their text, so a longer number never clips.

#include <QString>

#include <string>

class QLabel;

namespace wahlfix {

void SetLabelText(QLabel* label, const QString& text);
void SetLabelText(QLabel* label, const std::string& text);

} // namespace wahlfix
