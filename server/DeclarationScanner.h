#pragma once

#include <string_view>

namespace orvi::scores {

// Watches a request's XML as it arrives for markup declarations — a DOCTYPE, and with it any
// ENTITY — which the service refuses outright, so no entity is ever defined, let alone
// expanded. Comments and CDATA sections pass.
class DeclarationScanner {
public:
    // Looks at the next bytes of the document; false from the first declaration on.
    bool Pass(std::string_view bytes);

    // Starts over for the next document.
    void Reset() { state_ = State::Text; }

private:
    enum class State { Text, AfterAngle, AfterBang, Refused };
    State state_ = State::Text;
};

} // namespace orvi::scores
