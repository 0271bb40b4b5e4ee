#pragma once

namespace orvi {

// What a menu item or toolbar button of one command shows: whether it can be chosen, and its
// check mark for commands that carry one.
struct CommandUi {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;

    static CommandUi Plain() { return {}; }
    static CommandUi Disabled() { return {false, false, false}; }
    static CommandUi Check(bool on) { return {true, true, on}; }

    bool operator==(const CommandUi&) const = default;
};

} // namespace orvi
