/*
 * Wires three buttons to the suite's programs and to one shared memo. A click starts the button's
 * program; a mouse move over a button arrives through the event filter and loads that button's
 * description. shownHint_ remembers which description is in the memo, so that further moves over
 * the same button do not read the file again.
 */
#include "main_window.h"

#include "description_file.h"
#include "menu_entries.h"
#include "program_starter.h"
#include "ui_main_window.h"

#include "desktop/controls.h"
#include "desktop/enter_key_default_button.h"
#include "desktop/handler_guard.h"
#include "desktop/message_boxes.h"
#include "desktop/window_frame.h"

#include <QEvent>

namespace hauptmenue {

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    // size() is the size setupUi has just set, so the frame can be fixed only after it.
    desktop::UseFixedFrame(this, size());
    move(192, 107);

    desktop::OnButtonClick(ui->Button1, this, [this] { Button1Click(); });
    desktop::OnButtonClick(ui->Button2, this, [this] { Button2Click(); });
    desktop::OnButtonClick(ui->Button3, this, [this] { Button3Click(); });
    desktop::InstallEnterKeyDefaultButton(this);

    // Qt reports moves without a pressed mouse button only with tracking on.
    for (QWidget* button : {ui->Button1, ui->Button2, ui->Button3}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
    ui->Button1->setFocus();
}

// Defined here because unique_ptr must see the complete Ui::TForm1 to delete it; the header only
// declares that class.
TForm1::~TForm1() = default;

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == ui->Button1)
            desktop::RunGuarded(this, [this] { Button1MouseMove(); });
        else if (watched == ui->Button2)
            desktop::RunGuarded(this, [this] { Button2MouseMove(); });
        else if (watched == ui->Button3)
            desktop::RunGuarded(this, [this] { Button3MouseMove(); });
    }
    // The base class does not consume the event, so the button still gets its own mouse moves.
    return QWidget::eventFilter(watched, event);
}

void TForm1::StartProgram(const QString& fileName)
{
    if (!StartProgramDetached(fileName))
        desktop::ShowMessage(this, QStringLiteral("Fehler: Das gewünschte Programm konnte nicht gestartet werden."));
}

void TForm1::Button1Click()
{
    StartProgram(QString::fromLatin1(kFuehrerscheinEntry.programName));
}

void TForm1::Button2Click()
{
    StartProgram(QString::fromLatin1(kBoegenEntry.programName));
}

void TForm1::Button3Click()
{
    StartProgram(QString::fromLatin1(kOptimalerTestEntry.programName));
}

void TForm1::Button1MouseMove()
{
    LoadDescription(kFuehrerscheinEntry);
}

void TForm1::Button2MouseMove()
{
    LoadDescription(kBoegenEntry);
}

void TForm1::Button3MouseMove()
{
    LoadDescription(kOptimalerTestEntry);
}

void TForm1::LoadDescription(const MenuEntry& entry)
{
    if (shownHint_ == entry.hintValue)
        return;
    // Throws before anything changes: memo and ShownHint stay as they are.
    const QString text = ReadDescriptionFile(QString::fromLatin1(entry.descriptionFile));
    ui->Memo1->setPlainText(text);
    // Set last: after a failed read the next move over the button tries again.
    shownHint_ = entry.hintValue;
}

} // namespace hauptmenue
