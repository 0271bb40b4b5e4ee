// The marbles are read from the theme the run shows; the icon is the program's own.
#include "ShownTheme.h"
#include "TestRun.h"

namespace {

using orvi::test::TestRun;

const TestRun kRun{TestRun::Keeping<orvi::test::ShownTheme>()};

} // namespace
