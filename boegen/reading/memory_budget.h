#pragma once
// Bounds the memory of the pages decoded, drawn and read at once, however
// many threads read and however large the pages: each page takes a share
// of the budget before its image is made and gives it back once it is read.

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

namespace boegen::reading {

class MemoryBudget;

// A share taken from the budget, given back when the lease ends.
class MemoryLease {
public:
    MemoryLease() = default;
    ~MemoryLease();
    MemoryLease(MemoryLease&& other) noexcept;
    MemoryLease& operator=(MemoryLease&& other) noexcept;
    MemoryLease(const MemoryLease&) = delete;
    MemoryLease& operator=(const MemoryLease&) = delete;

private:
    friend class MemoryBudget;
    MemoryLease(MemoryBudget* budget, qint64 bytes) : budget_(budget), bytes_(bytes) {}
    void GiveBack();

    MemoryBudget* budget_ = nullptr;
    qint64 bytes_ = 0;
};

class MemoryBudget {
public:
    explicit MemoryBudget(qint64 bytes) : capacity_(bytes) {}

    // Waits until the bytes are free. A share larger than the whole budget
    // waits until nothing else is leased, so one huge page is read alone.
    MemoryLease Take(qint64 bytes);

    qint64 Capacity() const { return capacity_; }

private:
    friend class MemoryLease;
    void GiveBack(qint64 bytes);

    const qint64 capacity_;
    std::mutex mutex_;
    std::condition_variable freed_;
    qint64 leased_ = 0;
};

} // namespace boegen::reading
