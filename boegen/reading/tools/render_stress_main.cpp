// Draws the pages of a PDF from many threads at once, each thread its first
// page at the same moment, in fresh processes, and counts the processes
// that crashed. Poppler builds shared state on the first page it draws;
// drawn from several threads at once without preparation it freed that
// state twice now and then ("double free or corruption").
//
//   boegen_render_stress SCAN.pdf THREADS RUNS [--unprepared]
//
// Each thread draws with a document of its own, as the reader's threads do.
// --unprepared draws as the reader did before, with nothing built
// beforehand; without it the reader's loader (ScanPageLoader) is built
// first, which prepares poppler.

#include "reading/scan_files.h"

#include <poppler-qt6.h>

#include <QString>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// One process: every thread loads its document, waits for the others, and
// draws its page; exit code 0 when every page was drawn. Prepared, the
// reader's loader is built before the threads start, as the reading pool
// does it.
int DrawAtOnce(const QString& path, int threads, bool prepared)
{
    std::barrier start(threads);
    std::vector<int> failed(static_cast<std::size_t>(threads), 0);
    std::unique_ptr<boegen::reading::ScanPageLoader> loader;
    if (prepared) {
        boegen::reading::ScanLoading loading;
        loading.renderEveryPdfPage = true;
        loader = std::make_unique<boegen::reading::ScanPageLoader>(loading);
    }
    std::vector<std::thread> workers;
    for (int index = 0; index < threads; ++index) {
        workers.emplace_back([&, index] {
            const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
            const int pages = document ? document->numPages() : 0;
            const std::unique_ptr<Poppler::Page> page = pages > 0 ? document->page(index % pages) : nullptr;
            start.arrive_and_wait();
            failed[static_cast<std::size_t>(index)] = page && !page->renderToImage(200, 200).isNull() ? 0 : 1;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (int one : failed)
        if (one)
            return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "Aufruf: %s SCAN.pdf THREADS RUNS [--unprepared]\n", argv[0]);
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int threads = std::atoi(argv[2]);
    const int runs = std::atoi(argv[3]);
    const bool prepared = !(argc > 4 && QString::fromLatin1(argv[4]) == QLatin1String("--unprepared"));
    if (threads < 1 || runs < 1) {
        std::fprintf(stderr, "THREADS und RUNS müssen mindestens 1 sein.\n");
        return 1;
    }
    int crashed = 0;
    int failed = 0;
    for (int run = 0; run < runs; ++run) {
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            // The child's messages (a crash's "double free") stay off the terminal.
            std::freopen("/dev/null", "w", stderr);
            std::_Exit(DrawAtOnce(path, threads, prepared));
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status))
            ++crashed;
        else if (WEXITSTATUS(status) != 0)
            ++failed;
    }
    std::printf("%s, %d Threads, %d Läufe: %d abgestürzt (%.1f %%), %d ohne Bild\n",
                prepared ? "vorbereitet" : "unvorbereitet", threads, runs, crashed, 100.0 * crashed / runs, failed);
    return crashed > 0 || failed > 0 ? 1 : 0;
}
