// These tests are about the player with no sound server to talk to, as on the build machines,
// so they send the sound system to an address where no server can be, before it first looks.
#include "TestRun.h"

#include <QCoreApplication>

namespace {

using orvi::test::TestRun;

const TestRun kRun{TestRun::Environment("PULSE_SERVER", "unix:/nonexistent/orvi-no-sound-server"),
                   TestRun::Application<QCoreApplication>()};

} // namespace
