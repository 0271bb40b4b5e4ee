#include "TestRun.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace orvi::test {

namespace {

// Filled while the program's globals are made, read once main runs.
std::vector<TestRun::Step>& Planned() {
    static std::vector<TestRun::Step> steps;
    return steps;
}

bool& Stated() {
    static bool stated = false;
    return stated;
}

} // namespace

TestRun::TestRun(std::initializer_list<Step> steps) {
    // Two runs would take their steps in an order no one chose.
    if (Stated()) {
        std::fputs("a test program states its run once\n", stderr);
        std::abort();
    }
    Stated() = true;
    Planned().assign(steps);
}

int TestRun::Main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::vector<Keep> kept;
    for (const Step& step : Planned()) {
        kept.push_back(step(argc, argv));
    }
    const int result = RUN_ALL_TESTS();
    while (!kept.empty()) {
        kept.pop_back();
    }
    return result;
}

} // namespace orvi::test
