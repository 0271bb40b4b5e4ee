#pragma once

#include <unistd.h>

namespace orvi::test {

// Ends the test program if something it opens stalls it (a FIFO, say), rather than leaving the
// suite hanging; a healthy run is done long before.
class HangGuard {
public:
    HangGuard() { ::alarm(60); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

} // namespace orvi::test
