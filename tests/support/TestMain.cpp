// The one entry of the test programs; each states what its run needs with a TestRun.
#include "TestRun.h"

int main(int argc, char** argv) {
    return orvi::test::TestRun::Main(argc, argv);
}
