/*
 * Builds resource paths from a fixed prefix, the catalogue's type name and a decimal number, as in
 * :/res/type/7.
 */
#include "MarbleResources.h"

#include "AssetCatalogue.h"

namespace orvi::assets {

namespace {
std::string PathOf(const char* type, int number) {
    return std::string(":/res/") + type + "/" + std::to_string(number);
}
} // namespace

std::string MarbleResources::Marble(int number) {
    return PathOf(kBitmapType, number);
}

std::string MarbleResources::Icon(int size) {
    return PathOf(kIconType, size);
}

} // namespace orvi::assets
