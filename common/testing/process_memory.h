#pragma once
// The resident memory of this process, for tests that watch it stay flat.

#include <cstddef>
#include <fstream>
#include <string>
#include <unistd.h>

namespace testing_support {

// Under AddressSanitizer freed memory waits in a quarantine, so the resident
// size grows without a leak; LeakSanitizer watches for leaks there instead.
inline constexpr bool kResidentSizeShowsLeaks =
#if defined(__SANITIZE_ADDRESS__)
    false;
#else
    true;
#endif

inline std::size_t ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

// Linux keeps the peak resident size; writing 5 to clear_refs restarts it.
inline void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double PeakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

} // namespace testing_support
