// The board tests decode JPEG and GIF resources through Qt's image plugins, which want an
// application object; no window is ever shown. The pictures are the theme's the run shows.
#include "ShownTheme.h"
#include "TestRun.h"

#include <QGuiApplication>

namespace {

using orvi::test::TestRun;

const TestRun kRun{TestRun::DefaultEnvironment("QT_QPA_PLATFORM", "offscreen"),
                   TestRun::Application<QGuiApplication>(),
                   TestRun::Keeping<orvi::test::ShownTheme>()};

} // namespace
