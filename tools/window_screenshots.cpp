// Renders every window of the suite offscreen into PNG files, in the states a
// new user sees first, and the first page of a report and a student's page
// of it, so the pictures in the README can be made again after a change of
// layout. Usage: window_screenshots <folder>   (run in build/bin, where the
// main menu finds its description files)

#include "boegen/window/exam_document.h"
#include "boegen/window/main_window.h"
#include "boegen/window/window_state.h"
#include "desktop/fonts.h"
#include "desktop/program_title.h"
#include "desktop/qt_translations.h"
#include "evaluation/class_results.h"
#include "export/report_pdf.h"
#include "fuehrerschein/main_window.h"
#include "hauptmenue/main_window.h"
#include "intake/scan_read_job.h"
#include "review/chance_worker.h"
#include "review/review_view.h"
#include "scanmaker/filled_page.h"
#include "sheet/question_paper.h"
#include "sheet/sheet_page_painter.h"
#include "wahlfix/window/main_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <poppler-qt6.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Looks a child up by its object name. A missing one is reported and returned as null, and the
// helpers below then skip their step, so a renamed control costs a setting in the picture but does
// not end the run.
template <class T = QWidget>
T* Control(QWidget* window, const char* name)
{
    auto* control = window->findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr)
        std::fprintf(stderr, "window_screenshots: no control %s\n", name);
    return control;
}

void SetText(QWidget* window, const char* name, const QString& text)
{
    if (auto* edit = Control<QLineEdit>(window, name))
        edit->setText(text);
}

void Click(QWidget* window, const char* name)
{
    // A programmatic click toggles check boxes and emits the same signals as a user's click, but
    // does nothing on a disabled button.
    if (auto* button = Control<QAbstractButton>(window, name))
        button->click();
}

// Some text of the window still says a chance is being computed ("wird
// berechnet …", "werden berechnet …").
bool ShowsComputing(QWidget& window)
{
    const auto computing = [](const QString& text) { return text.contains(QStringLiteral("berechnet …")); };
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window) && computing(label->text()))
            return true;
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        for (int row = 0; model != nullptr && row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                if (computing(model->index(row, column).data().toString()))
                    return true;
    }
    return false;
}

bool Save(QWidget* window, const QDir& folder, const QString& name)
{
    QTest::qWait(60); // timers and layouts settle
    const QString path = folder.filePath(name);
    if (ShowsComputing(*window)) {
        std::fprintf(stderr, "window_screenshots: %s would show a chance still being computed\n", qPrintable(name));
        return false;
    }
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "window_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool DesignerPictures(const QDir& folder)
{
    desktop::SetProgramTitle(QStringLiteral("wahlfix"));
    wahlfix::TForm1 window;
    window.show();
    SetText(&window, "Eda", "1");
    SetText(&window, "Edb", "1");
    SetText(&window, "Edt", "60");
    Click(&window, "BtCalc");
    SetText(&window, "Edn1", "12");
    SetText(&window, "Edn2", "10");
    SetText(&window, "Edn3", "8");
    SetText(&window, "Edn4", "6");
    SetText(&window, "Edn5", "4");
    SetText(&window, "Edn6", "0");
    bool ok = Save(&window, folder, "wahlfix.png");
    // The second picture continues from the values entered for the first one, so the order of
    // these steps matters.
    Click(&window, "Rb2");
    SetText(&window, "Edx", "20");
    SetText(&window, "Edz", "4");
    Click(&window, "BtCheck");
    Click(&window, "BtHinweise");
    // Save stands before ok so that the second picture is also tried when the first failed; the
    // other way round && would skip it.
    return Save(&window, folder, "wahlfix-check.png") && ok;
}

bool CalculatorPictures(const QDir& folder)
{
    desktop::SetProgramTitle(QStringLiteral("Führerschein"));
    fuehrerschein::TForm1 window;
    window.show();
    for (const char* area : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"})
        Click(&window, area);
    // The short waits run the event loop, so events queued by one click are handled before the
    // next click arrives.
    QTest::qWait(30);
    Click(&window, "CheckBox8");
    QTest::qWait(30);
    Click(&window, "CheckBox7");
    QTest::qWait(30);
    Click(&window, "BtCalc");
    bool ok = Save(&window, folder, "fuehrerschein.png");
    Click(&window, "Button1");
    return Save(&window, folder, "fuehrerschein-hints.png") && ok;
}

// The best guesser's chances come from worker threads; a picture shows them
// once they are in and the window has shown them (the results come back
// through the event loop). False when they are not there after a minute.
bool WaitForChances(QWidget& window)
{
    for (int round = 0; round < 3000; ++round) {
        for (boegen::review::ChanceWorker* worker : window.findChildren<boegen::review::ChanceWorker*>())
            worker->WaitUntilIdle();
        QTest::qWait(20);
        if (!ShowsComputing(window))
            return true;
    }
    std::fprintf(stderr, "window_screenshots: the chances were not computed within a minute\n");
    return false;
}

bool MenuPicture(const QDir& folder)
{
    desktop::SetProgramTitle(QStringLiteral("hauptmenue"));
    hauptmenue::TForm1 window;
    window.show();
    if (auto* button = Control(&window, "Button3")) {
        const QPoint at = button->rect().center();
        // The event goes straight to the button, so no real pointer is needed. No mouse button is
        // held, which makes it a plain hover that brings up the description.
        QMouseEvent move(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
    }
    return Save(&window, folder, "hauptmenue.png");
}

bool SheetPicture(const QDir& folder)
{
    desktop::SetProgramTitle(QStringLiteral("boegen"));
    // Declared before the window and therefore destroyed after it, so the folder outlives the
    // window that has a file in it open.
    QTemporaryDir testFolder;
    boegen::window::MainWindow window;
    window.show();
    if (!window.CreateFile(testFolder.filePath(QStringLiteral("Biologie 7b.bogen"))))
        return false;
    // A small test with its key, as a teacher has set it up.
    window.Document()->Change(&window, [](boegen::store::ExamFile& file) {
        // The count, the eight letters of the key and the 8 given to ReadKey belong together and
        // have to be changed together.
        file.SetQuestionCount(8);
        file.SetCopies(28);
        file.SetIdDigits(4);
        file.SetKey(
            boegen::model::ReadKey(QStringLiteral("A,C,B,D,A,B,C,D"), 8, 4, boegen::model::AnswerMode::OneRight).key);
    });
    window.statusBar()->clearMessage(); // it names the temporary folder
    return Save(&window, folder, "boegen.png");
}

// Questions of a chemistry test with formulas, a picture, a table and a
// question of several right answers.
std::vector<boegen::model::Question> ChemistryQuestions()
{
    using boegen::model::AnswerMode;
    const auto question = [](const QString& text, AnswerMode mode, std::initializer_list<QString> options) {
        boegen::model::Question q;
        q.text = text;
        q.mode = mode;
        for (const QString& option : options)
            q.options.push_back({option, false, {}});
        return q;
    };
    std::vector<boegen::model::Question> questions = {
        question(QStringLiteral("Welche Formel hat <b>Schwefelsäure</b>?"), AnswerMode::OneRight,
                 {QStringLiteral("H<sub>2</sub>SO<sub>4</sub>"), QStringLiteral("HCl"),
                  QStringLiteral("H<sub>2</sub>CO<sub>3</sub>"), QStringLiteral("NaOH")}),
        question(QStringLiteral("Welche Lösungen sind <i>sauer</i>?"), AnswerMode::SeveralRight,
                 {QStringLiteral("Essig (pH 3)"), QStringLiteral("Seifenlauge (pH 10)"),
                  QStringLiteral("Zitronensaft (pH 2)"), QStringLiteral("Leitungswasser (pH 7)")}),
        question(QStringLiteral("Die Skala zeigt den pH-Wert.<br><img src=\"skala.png\" alt=\"pH-Skala\"><br>Welche "
                                "Farbe zeigt Universalindikator in einer neutralen Lösung?"),
                 AnswerMode::OneRight, {QStringLiteral("rot"), QStringLiteral("grün"), QStringLiteral("blau")}),
        question(QStringLiteral("Was entsteht bei der Neutralisation?<table><tr><th>Säure</th><th>+ Base</th><th>→ ?"
                                "</th></tr><tr><td>HCl</td><td>NaOH</td><td></td></tr></table>"),
                 AnswerMode::OneRight,
                 {QStringLiteral("Salz und Wasser"), QStringLiteral("nur Wasser"), QStringLiteral("Wasserstoff"),
                  QStringLiteral("Sauerstoff")}),
    };
    QImage scale(560, 60, QImage::Format_RGB32);
    scale.fill(Qt::white);
    {
        QPainter painter(&scale);
        for (int ph = 0; ph <= 14; ++ph) {
            painter.fillRect(QRect(ph * 37 + 4, 4, 36, 30), QColor::fromHsv(ph * 255 / 14, 200, 230));
            painter.drawText(QRect(ph * 37 + 4, 36, 36, 20), Qt::AlignCenter, QString::number(ph));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    scale.save(&buffer, "PNG");
    questions[2].images = {{QStringLiteral("skala.png"), png}};
    questions[0].options[0].right = true;
    questions[1].options[0].right = true;
    questions[1].options[2].right = true;
    questions[2].options[1].right = true;
    questions[3].options[0].right = true;
    return questions;
}

// The first page of a question paper with formulas, a picture and a
// question of several right answers.
bool QuestionPaperPicture(const QDir& folder)
{
    using boegen::model::AnswerMode;
    boegen::model::ExamDefinition definition =
        boegen::model::NewExamDefinition(QStringLiteral("Chemie 8a: Säuren und Basen"), 4, 4, AnswerMode::OneRight);
    const std::vector<boegen::model::Question> questions = ChemistryQuestions();
    std::vector<boegen::model::QuestionShape> shapes;
    for (const boegen::model::Question& q : questions)
        shapes.push_back({static_cast<int>(q.options.size()), q.mode});
    boegen::model::SetQuestionShapes(definition, shapes);

    const boegen::sheet::QuestionPaper paper(definition, questions);
    constexpr double kDpi = 100.0;
    QImage page(qRound(210.0 / 25.4 * kDpi), qRound(297.0 / 25.4 * kDpi), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        boegen::sheet::UseMillimetres(painter);
        paper.PaintPage(painter, 7, 1);
    }
    // The upper half, where the head and the questions are.
    const QString path = folder.filePath(QStringLiteral("boegen-aufgabenblatt.png"));
    if (!page.copy(0, 0, page.width(), page.height() / 2).save(path)) {
        std::fprintf(stderr, "window_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// One page of a PDF as the README shows it: A4 at 70 dpi.
bool SavePdfPage(const QString& pdf, int page, const QDir& folder, const QString& name)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    const std::unique_ptr<Poppler::Page> shown = document ? document->page(page) : nullptr;
    const QString path = folder.filePath(name);
    if (!shown) {
        std::fprintf(stderr, "window_screenshots: no page %d in %s\n", page + 1, qPrintable(pdf));
        return false;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    if (!shown->renderToImage(70.0, 70.0).save(path)) {
        std::fprintf(stderr, "window_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The first page of the class's report, and in the report with the
// students' sheets the page of the student whose sheet the teacher still
// has to look at: every chance computed, as the report always has them.
bool ReportPictures(const boegen::store::ExamFile& file, const QString& workFolder, const QDir& folder)
{
    using namespace boegen;
    evaluation::ClassResults results = evaluation::GradeExamFile(file, file.Scoring());
    results.filePath = QStringLiteral("Biologie 7b.bogen"); // not the temporary folder
    const QString report = QDir(workFolder).filePath(QStringLiteral("bericht.pdf"));
    const QString sheets = QDir(workFolder).filePath(QStringLiteral("bericht-mit-boegen.pdf"));
    exporting::WriteReportPdf(results, report, false);
    exporting::WriteReportPdf(results, sheets, true);
    bool ok = SavePdfPage(report, 0, folder, QStringLiteral("boegen-bericht.png"));
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(sheets);
    for (int page = 0; document && page < document->numPages(); ++page) {
        const QString text = document->page(page)->text(QRectF());
        if (text.contains(QStringLiteral("Clara Nowak")) && text.contains(QStringLiteral("richtig angekreuzt")))
            return SavePdfPage(sheets, page, folder, QStringLiteral("boegen-schuelerbogen.png")) && ok;
    }
    std::fprintf(stderr, "window_screenshots: no page of Clara Nowak's sheet in %s\n", qPrintable(sheets));
    return false;
}

// Selects a tab by its visible title. Without a match the current tab stays, so it can be called
// on tab widgets that do not have the page, but a changed caption goes unnoticed and the picture
// shows the wrong tab.
void ShowTab(QTabWidget* tabs, const QString& title)
{
    for (int index = 0; index < tabs->count(); ++index)
        if (tabs->tabText(index) == title)
            tabs->setCurrentIndex(index);
}

// A class of six read from scans made of the test's own sheets, one box
// drawn faintly so the evaluation shows a doubtful one; its chart and the key.
bool EvaluationPictures(const QDir& folder, bool everyPageSmall = false)
{
    using namespace boegen;
    QTemporaryDir testFolder;
    window::MainWindow window;
    window.resize(1280, 820);
    window.show();
    if (!window.CreateFile(testFolder.filePath(QStringLiteral("Biologie 7b.bogen"))))
        return false;
    const std::vector<model::Student> students = {{QStringLiteral("Anna Berger"), QStringLiteral("1101")},
                                                  {QStringLiteral("Ben Kaya"), QStringLiteral("1102")},
                                                  {QStringLiteral("Clara Nowak"), QStringLiteral("1103")},
                                                  {QStringLiteral("David Schulz"), QStringLiteral("1104")},
                                                  {QStringLiteral("Emma Yilmaz"), QStringLiteral("1105")},
                                                  {QStringLiteral("Felix Wagner"), QStringLiteral("1106")}};
    window.Document()->Change(&window, [&](store::ExamFile& file) {
        file.SetQuestionCount(10);
        file.SetCopies(6);
        file.SetIdDigits(4);
        file.SetKey(model::ReadKey(QStringLiteral("A,C,B,D,A,B,C,D,B,A"), 10, 4, model::AnswerMode::OneRight).key);
        file.SetClassList(students);
    });
    const model::ExamDefinition definition = window.Document()->Definition();
    // Per copy the option crossed for each question, from A = 0.
    const std::vector<std::vector<int>> answers = {{0, 2, 1, 3, 0, 1, 2, 3, 1, 0}, {0, 2, 1, 3, 1, 1, 2, 0, 1, 0},
                                                   {0, 1, 1, 3, 0, 2, 2, 3, 0, 0}, {1, 2, 0, 3, 0, 1, 3, 3, 1, 2},
                                                   {0, 2, 1, 0, 2, 1, 2, 1, 3, 0}, {2, 0, 1, 3, 1, 3, 0, 2, 1, 1}};
    std::mt19937 random(7);
    QStringList scans;
    for (int copy = 1; copy <= 6; ++copy) {
        scanmaker::FilledPage filled{copy, 1, scanmaker::StudentNumberMarks(students[copy - 1].number)};
        const std::vector<int>& crossed = answers[static_cast<std::size_t>(copy - 1)];
        for (int question = 1; question <= 10; ++question) {
            // Copy 3 left question 4 in a light pencil only.
            const auto kind = copy == 3 && question == 4 ? scanmaker::MarkKind::Faint : scanmaker::MarkKind::Cross;
            filled.marks.push_back({question, crossed[static_cast<std::size_t>(question - 1)], -1, kind});
        }
        const QString path = testFolder.filePath(QStringLiteral("scan%1.png").arg(copy));
        if (!scanmaker::DrawFilledPage(definition, filled, 150.0, random).save(path))
            return false;
        scans.append(path);
    }
    intake::ScanReadJob(window.Document()->File(), scans).Run();
    window.Document()->NotifyPagesRead();
    window.statusBar()->clearMessage();
    review::ReviewView* review = window.Review();
    window.Pages()->setCurrentWidget(review);
    QTest::qWait(60);
    bool ok = WaitForChances(window);
    review->NextDoubtfulAction()->trigger();
    ok &= Save(&window, folder, "boegen-auswertung.png");
    // The first size on a screen of 1366 x 768, and the page with its legend.
    window.resize(window::FirstWindowSize(QSize(1366, 728)));
    ok &= Save(&window, folder, "boegen-auswertung-1366.png");
    if (auto* legend = review->findChild<QLabel*>(QStringLiteral("Legende")))
        ok &= Save(legend->parentWidget(), folder, "boegen-legende.png");
    window.resize(1280, 820);
    for (QTabWidget* tabs : review->findChildren<QTabWidget*>())
        ShowTab(tabs, QStringLiteral("Punkteverteilung"));
    ok &= Save(&window, folder, "boegen-punkte.png");
    ShowTab(window.Pages(), QStringLiteral("Lösung"));
    ok &= Save(&window, folder, "boegen-loesung.png");
    ok &= ReportPictures(window.Document()->File(), testFolder.path(), folder);
    if (everyPageSmall) {
        // Each page and each tab of the evaluation at the first size on 1366 x 768, to check that nothing is cut.
        window.resize(window::FirstWindowSize(QSize(1366, 728)));
        for (int page = 0; page < window.Pages()->count(); ++page) {
            window.Pages()->setCurrentIndex(page);
            ok &= Save(&window, folder, QStringLiteral("1366-%1.png").arg(page + 1));
        }
        window.Pages()->setCurrentWidget(review);
        int tab = 0;
        for (QTabWidget* tabs : review->findChildren<QTabWidget*>())
            for (int index = 0; index < tabs->count(); ++index) {
                tabs->setCurrentIndex(index);
                ok &= Save(&window, folder, QStringLiteral("1366-auswertung-%1.png").arg(++tab));
            }
    }
    return ok;
}

// The grade table against guessing: 30 questions of four options with a
// quarter point off per wrong answer, the chamber scale raised until the
// best guesser passes with at most 1 %.
bool GradeTablePicture(const QDir& folder)
{
    using namespace boegen;
    QTemporaryDir testFolder;
    window::MainWindow window;
    window.resize(1100, 860);
    window.show();
    if (!window.CreateFile(testFolder.filePath(QStringLiteral("Erdkunde 8a.bogen"))))
        return false;
    window.Document()->Change(&window, [](store::ExamFile& file) {
        file.SetQuestionCount(30);
        file.SetKey(model::ReadKey(QStringLiteral("A,B,C,D,B,A,D,C,C,D,A,B,D,C,B,A,A,C,B,D,B,D,A,C,C,A,D,B,A,B"), 30, 4,
                                   model::AnswerMode::OneRight)
                        .key);
        grading::ScoringOptions scoring;
        scoring.wrongAnswerPenalty = {1, 4};
        file.SetScoring(scoring);
    });
    window.statusBar()->clearMessage();
    ShowTab(window.Pages(), QStringLiteral("Notentabelle"));
    if (auto* scale = window.findChild<QComboBox*>(QStringLiteral("CbNotenskala")))
        scale->setCurrentIndex(scale->findData(QStringLiteral("kammer")));
    QTest::qWait(60);
    return WaitForChances(window) && Save(&window, folder, "boegen-noten-raten.png");
}

// Qt's own file dialog as the sheet program opens it, in German.
bool FileDialogPicture(const QDir& folder)
{
    QTemporaryDir testFolder;
    // Opening for writing creates the files, and each temporary closes its file at once. They stay
    // empty because the dialog only lists their names.
    for (const char* name : {"Biologie 7b.bogen", "Erdkunde 8a.bogen", "Geschichte 9c.bogen"})
        QFile(testFolder.filePath(QString::fromUtf8(name))).open(QIODevice::WriteOnly);
    QFileDialog dialog(nullptr, QStringLiteral("Test öffnen"), testFolder.path(),
                       QStringLiteral("Testdateien (*.bogen)"));
    // Only Qt's own dialog consists of widgets that can be rendered offscreen and that take the
    // installed translations; a native one would not. It has to be set before the dialog is shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(720, 440);
    // Shown without a modal loop, so the code goes on to take the picture.
    dialog.show();
    QTest::qWait(200); // the folder is read in the background
    return Save(&dialog, folder, "boegen-dateidialog.png");
}

} // namespace

// The page "Fragen" with the questions of the chemistry test, the one with
// the picture in its editor.
bool QuestionsPagePicture(const QDir& folder)
{
    using namespace boegen;
    desktop::SetProgramTitle(QStringLiteral("boegen"));
    QTemporaryDir testFolder;
    window::MainWindow window;
    window.resize(1280, 760);
    window.show();
    if (!window.CreateFile(testFolder.filePath(QStringLiteral("Chemie 8a.bogen"))))
        return false;
    window.Document()->Change(&window, [](store::ExamFile& file) {
        file.SetTitle(QStringLiteral("Chemie 8a: Säuren und Basen"));
        file.ImportQuestions(ChemistryQuestions(), store::ExamFile::QuestionPlacement::Replace);
    });
    ShowTab(window.Pages(), QStringLiteral("Fragen"));
    if (auto* list = Control<QListWidget>(&window, "FragenListe"))
        list->setCurrentRow(2);
    window.statusBar()->clearMessage(); // it names the temporary folder
    return Save(&window, folder, "boegen-fragen.png");
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    desktop::GermanSystemLocale germanDialogs; // as boegen does
    QApplication app(argc, argv);
    germanDialogs.Restore();
    desktop::InstallFontSubstitutions();
    desktop::InstallQtTranslations();
    if (argc != 2 && !(argc == 3 && (std::strcmp(argv[2], "notentabelle") == 0 || std::strcmp(argv[2], "1366") == 0))) {
        std::fprintf(stderr, "usage: window_screenshots <folder> [notentabelle | 1366]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "window_screenshots: cannot create %s\n", argv[1]);
        return 1;
    }
    // "notentabelle": only the grade table against guessing; "1366": the
    // evaluated test's pages as on a small screen, besides the evaluation's pictures.
    if (argc == 3 && std::strcmp(argv[2], "notentabelle") == 0)
        return GradeTablePicture(folder) ? 0 : 1;
    if (argc == 3)
        return EvaluationPictures(folder, true) ? 0 : 1;
    const bool ok = DesignerPictures(folder) & CalculatorPictures(folder) & MenuPicture(folder) & SheetPicture(folder)
        & QuestionPaperPicture(folder) & QuestionsPagePicture(folder) & EvaluationPictures(folder)
        & GradeTablePicture(folder) & FileDialogPicture(folder);
    return ok ? 0 : 1;
}
