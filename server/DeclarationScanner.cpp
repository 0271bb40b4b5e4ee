#include "DeclarationScanner.h"

#include <cctype>

namespace orvi::scores {

namespace {

// The bytes of a chunk boundary ("\r\n1f\r\n"), which the scanner sees since it reads the bytes
// as they come off the socket. Markup never follows "<" with them in well-formed XML, so
// looking through them after a "<" loses nothing.
bool MayFrameChunk(char c) {
    return c == '\r' || c == '\n' || c == ';' || std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

bool DeclarationScanner::Pass(std::string_view bytes) {
    for (const char c : bytes) {
        switch (state_) {
        case State::Text:
            state_ = c == '<' ? State::AfterAngle : State::Text;
            break;
        case State::AfterAngle:
            if (c == '!') {
                state_ = State::AfterBang;
            } else if (c != '<' && !MayFrameChunk(c)) {
                state_ = State::Text;
            }
            break;
        case State::AfterBang:
            // "<!--" opens a comment and "<![" a CDATA section; anything else declares.
            state_ = c == '-' || c == '[' ? State::Text : State::Refused;
            break;
        case State::Refused:
            return false;
        }
    }
    return state_ != State::Refused;
}

} // namespace orvi::scores
