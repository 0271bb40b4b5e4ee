// The whole run lives in a sandboxed home, so even a test that forgets its own sandbox never
// reaches the real settings file or profile.
#include "SettingsSandbox.h"
#include "TestRun.h"

namespace {

using orvi::test::TestRun;

const TestRun kRun{TestRun::Keeping<orvi::test::SettingsSandbox>()};

} // namespace
