#pragma once
// Poppler builds some process-wide state (the colour profiles of LittleCMS)
// the first time a page is drawn, without a guard: two threads drawing
// their first page at once free the same profile twice. The state is built
// here once, from one thread, before pages are drawn in parallel.

namespace boegen::reading {

// Draws a tiny page of an empty PDF held in memory once per process and
// keeps poppler's own complaints off the terminal. Until a drawing has
// succeeded, PopplerRenderGuard serialises every drawing.
void PreparePopplerForThreads();

// Held around each page drawn with poppler: free while the shared state is
// built, a lock otherwise (the state could not be built by the tiny page).
class PopplerRenderGuard {
public:
    PopplerRenderGuard();
    ~PopplerRenderGuard();
    PopplerRenderGuard(const PopplerRenderGuard&) = delete;
    PopplerRenderGuard& operator=(const PopplerRenderGuard&) = delete;

    // Called after a page was drawn: the shared state now exists.
    void Succeeded();

private:
    bool locked_ = false;
};

} // namespace boegen::reading
