#pragma once
// The more-games address of the games whose links name their own package's host: configured
// parts joined with the game's name and the host part of the package's own address.
#include <optional>
#include <string>
#include <string_view>

namespace games {

// The host part of an address: the address is cut at each "://", the second piece is cut at
// each "/", and the first of those is the host. Nothing when the address holds no "://"; empty
// when a "/" follows the first "://" at once ("file:///x").
std::optional<std::string> getHost1(std::string_view address);

// prefix + game name + middle + host of the package's address; nothing without a host part.
std::optional<std::string> moreGamesAddress(std::string_view prefix, std::string_view gameName,
                                            std::string_view middle,
                                            std::string_view packageAddress);

}  // namespace games
