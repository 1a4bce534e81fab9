// Changes a test file round after round until it is killed; prints the
// number of each round once all its changes are stored.
//   boegen_store_change_loop <file>

#include "change_loop.h"
#include "exam_file.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace boegen::store;
    if (argc != 2)
        return 2;
    try {
        ExamFile file = ExamFile::Open(QString::fromLocal8Bit(argv[1]));
        const boegen::model::ExamDefinition base = file.Definition();
        for (int round = 1;; ++round) {
            file.SetDefinition(testing::LoopDefinition(base, round));
            file.StorePage(testing::LoopPage(base, round), true);
            file.SetStudentName(testing::LoopCopyOf(round), testing::LoopName(round));
            std::printf("%d\n", round);
            std::fflush(stdout);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
