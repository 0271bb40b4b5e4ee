#pragma once

namespace orvi {

// What a menu item or toolbar button of one command shows: whether it can be chosen, and its
// check mark for commands that carry one.
struct CommandUi {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;

    // A command that can be chosen and carries no check mark.
    static CommandUi Plain() { return {}; }
    // A command that cannot be chosen.
    static CommandUi Disabled() { return {false, false, false}; }
    // A command that can be chosen, with its check mark set or clear.
    static CommandUi Check(bool on) { return {true, true, on}; }

    bool operator==(const CommandUi&) const = default;
};

} // namespace orvi
