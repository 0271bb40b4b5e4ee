#pragma once

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>

namespace orvi::test {

// What one test program needs around its whole run, stated once beside its tests: an
// application object, a sandboxed home, a variable a library reads before it first looks. The
// steps are taken in the order given, after Google Test has read its flags, and what they make
// lives until the last test has ended, the last made going first. A program that states
// nothing runs its tests bare.
class TestRun {
public:
    // What a step keeps for the whole run; empty when the step only changes the process.
    using Keep = std::shared_ptr<void>;
    // One step, handed the arguments Google Test left.
    using Step = std::function<Keep(int& argc, char** argv)>;

    // The program's run; a program states one.
    TestRun(std::initializer_list<Step> steps);
    TestRun(const TestRun&) = delete;
    TestRun& operator=(const TestRun&) = delete;

    // The tests of this program, inside the run it stated.
    static int Main(int argc, char** argv);

    // The application object of the run, of the toolkit's class `App`.
    template <class App>
    static Step Application() {
        return [](int& argc, char** argv) -> Keep { return std::make_shared<App>(argc, argv); };
    }

    // An object that lives for the whole run, such as a sandboxed home.
    template <class Guard>
    static Step Keeping() {
        return [](int&, char**) -> Keep { return std::make_shared<Guard>(); };
    }

    // Sets a variable of the process for the whole run.
    static Step Environment(const char* name, const char* value) {
        return [name, value](int&, char**) -> Keep {
            setenv(name, value, 1);
            return nullptr;
        };
    }

    // Sets a variable only where whoever started the program left it unset.
    static Step DefaultEnvironment(const char* name, const char* value) {
        return [name, value](int&, char**) -> Keep {
            setenv(name, value, 0);
            return nullptr;
        };
    }
};

} // namespace orvi::test
