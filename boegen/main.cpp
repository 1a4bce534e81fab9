// The sheet program of the suite: test files with answer key, printable
// sheets, reading scans and grading. With a verb it works on the command
// line without a display; without one it opens its window.

#include "window/main_window.h"

#include "cli/command_line.h"
#include "cli/library_messages.h"

#include "desktop/fonts.h"
#include "desktop/qt_translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

std::atomic<bool> interrupted{false};

// The first Ctrl+C lets the work stop between pages, keeping what is done;
// a second one ends the program at once.
extern "C" void OnInterrupt(int)
{
    interrupted = true;
    std::signal(SIGINT, SIG_DFL);
}

int RunVerb(char* programName, const QStringList& arguments)
{
    // Qt's own messages while it starts and ends stay off the terminal too.
    boegen::cli::FilterLibraryMessagesForGood();
    // Drawing PDFs needs a Qt Gui application, but a verb must never need a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt Gui looks into the user's runtime folder while it starts and warns
    // on stderr where there is none (a cron job, a plain ssh or su session);
    // a verb prints only its own texts, so it then gets a private one for
    // its run.
    std::optional<QTemporaryDir> runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeDir.emplace(QDir::tempPath() + QStringLiteral("/boegen-runtime-XXXXXX"));
        if (runtimeDir->isValid()) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
        }
    }
    int applicationArgc = 1; // Qt must not take options meant for the verb
    QGuiApplication app(applicationArgc, &programName);
    std::signal(SIGINT, OnInterrupt);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return boegen::cli::RunCommandLine(arguments, out, err, isatty(fileno(stderr)) != 0,
                                       [] { return interrupted.load(); });
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (boegen::cli::IsCommandLineCall(arguments)) {
        return RunVerb(argv[0], arguments);
    }
    // Qt's file dialog: sizes and dates in German too.
    desktop::GermanSystemLocale germanDialogs;
    QApplication app(argc, argv);
    germanDialogs.Restore();
    desktop::InstallFontSubstitutions();
    desktop::InstallQtTranslations();
    boegen::window::MainWindow window;
    window.show();
    if (!arguments.isEmpty()) {
        // A file that cannot be opened is reported by the window, which stays open.
        window.OpenFile(arguments.first());
    }
    return app.exec();
}
