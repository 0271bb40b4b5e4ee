#pragma once

#include <string>

namespace orvi::assets {

// Where the marble pictures and the window icon live among the program's resources.
class MarbleResources {
public:
    // Resource path of marble picture number (a normal or bright marble of the catalogue).
    static std::string Marble(int number);
    // Resource path of the window icon at size pixels (one of the catalogue's icon sizes).
    static std::string Icon(int size);
};

} // namespace orvi::assets
