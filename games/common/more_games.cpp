/*
 * Builds an address from configured parts and the host cut out of the package's own address, by
 * plain text search without checking or decoding.
 */
#include "games/common/more_games.h"

namespace games {

namespace {
constexpr std::string_view kSchemeMark = "://";
}  // namespace

std::optional<std::string> getHost1(std::string_view address) {
    const size_t first = address.find(kSchemeMark);
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view piece = address.substr(first + kSchemeMark.size());
    piece = piece.substr(0, piece.find(kSchemeMark));
    return std::string(piece.substr(0, piece.find('/')));
}

std::optional<std::string> moreGamesAddress(std::string_view prefix, std::string_view gameName,
                                            std::string_view middle,
                                            std::string_view packageAddress) {
    const auto host = getHost1(packageAddress);
    // Only a missing mark stops here; an empty host still yields an address, ending with the
    // middle part.
    if (!host) return std::nullopt;
    std::string address(prefix);
    address += gameName;
    address += middle;
    address += *host;
    return address;
}

}  // namespace games
