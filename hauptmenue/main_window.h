#pragma once
// The main menu: three buttons that start the programs of the suite and a
// memo that shows the description of the program under the mouse.

#include <QString>
#include <QWidget>

#include <memory>

namespace hauptmenue {

namespace Ui {
class TForm1;
}

struct MenuEntry;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartProgram(const QString& fileName);

    void Button1Click();
    void Button2Click();
    void Button3Click();

    void Button1MouseMove();
    void Button2MouseMove();
    void Button3MouseMove();

    void LoadDescription(const MenuEntry& entry);

    std::unique_ptr<Ui::TForm1> ui;
    // Which description the memo shows: 0 none yet, 1 to 3 the button's.
    int shownHint_ = 0;
};

} // namespace hauptmenue
