// One COrviApp for the whole run, on the offscreen platform, in a sandboxed home so that no real
// settings file or profile is ever touched.
#include "COrviApp.h"
#include "SettingsSandbox.h"
#include "TestRun.h"

namespace {

using orvi::test::TestRun;

const TestRun kRun{TestRun::Environment("QT_QPA_PLATFORM", "offscreen"),
                   TestRun::Keeping<orvi::test::SettingsSandbox>(),
                   TestRun::Application<orvi::COrviApp>()};

} // namespace
